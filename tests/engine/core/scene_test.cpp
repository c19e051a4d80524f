// Scene objects: lifecycle order, deferred destruction and handles, lookups,
// templates and transforms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// Exercises the objects of a scene: a test builds a small tree in load, runs frames where needed,
// then checks names, handles, poses or recorded calls. Probe components append their lifecycle
// calls to this shared log, so the order of its lines is the order in which the engine made the
// calls. The transform test uses a fixture of its own and no log.
std::vector<std::string> gLog;

class Probe : public Component {
    TOMBOLA_COMPONENT(Probe)
  public:
    explicit Probe(std::string id) : id_(std::move(id)) {}
    void Awake() override { gLog.push_back("awake " + id_); }
    void Start() override { gLog.push_back("start " + id_); }
    void Update() override { gLog.push_back("update " + id_); }
    void OnDestroy() override { gLog.push_back("destroy " + id_); }

  private:
    std::string id_;
};

struct SceneTest : ::testing::Test, EngineFixture {
    // The log outlives a single test, so lines left by an earlier one would break the exact
    // comparisons.
    void SetUp() override { gLog.clear(); }
};

TEST_F(SceneTest, AllAwakesBeforeAnyStartInDeclaredOrderThenUpdates) {
    load([](Scene& s) {
        s.create("a").add<Probe>("a");
        s.create("b").add<Probe>("b");
        Object& hidden = s.create("c");
        hidden.add<Probe>("c");
        // Switched off while the scene is still being built, so the Awake pass skips this probe
        // and "awake c" is missing from the first two logs.
        hidden.setActive(false);
    });
    EXPECT_EQ(gLog, (std::vector<std::string>{"awake a", "awake b"}))
        << "Awake runs when the scene is built";
    frames(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"awake a", "awake b", "start a", "start b",
                                              "update a", "update b"}));
    gLog.clear();
    // Waking is put off, not lost: c gets its Awake and Start before the updates of that frame,
    // then updates last, in creation order.
    scene().find("c")->setActive(true);
    frames(1);
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"awake c", "start c", "update a", "update b", "update c"}));
}

TEST_F(SceneTest, DestructionTakesEffectAtTheEndOfTheFrameAndEmptiesHandles) {
    Object* parent = nullptr;
    load([&](Scene& s) {
        parent = &s.create("parent");
        s.create("child", parent).add<Probe>("child");
    });
    // Handles are taken before the destroy call because they can be asked later whether their
    // target still exists. The raw parent pointer cannot, and must not be used once the frame has
    // ended.
    Ref<Object> parentRef(parent);
    Ref<Object> childRef(scene().find("child"));
    Ref<Probe> probeRef(childRef->get<Probe>());
    scene().destroy(*parent);
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    EXPECT_NE(scene().find("child"), nullptr);
    frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(probeRef) << "parts go with their object";
    EXPECT_EQ(scene().find("child"), nullptr);
    EXPECT_NE(std::find(gLog.begin(), gLog.end(), "destroy child"), gLog.end());
}

TEST_F(SceneTest, DestroyingTwiceOrAChildOfADestroyedParentIsHarmless) {
    load([](Scene& s) { s.create("child", &s.create("p")); });
    Object* p = scene().find("p");
    // The child is marked first and then goes again with its parent, which is itself marked twice.
    // The pointer p stays valid throughout, since nothing is freed before the frame runs.
    scene().destroy(*scene().find("child"));
    scene().destroy(*p);
    scene().destroy(*p);
    frames(1);
    EXPECT_EQ(scene().find("p"), nullptr);
}

TEST_F(SceneTest, FindByNamePathAndTag) {
    load([](Scene& s) {
        Object& a = s.create("A");
        Object& b = s.create("B", &a);
        s.create("C", &b).setTag("luz");
        s.create("C").setTag("luz");
        Object& hidden = s.create("D");
        hidden.setTag("luz");
        hidden.setActive(false);
    });
    // Two objects are called C. The search goes down through A and B before it reaches the second
    // root-level C, so the nested one wins.
    EXPECT_EQ(scene().find("C")->parent()->name(), "B") << "depth first in child order";
    EXPECT_EQ(scene().find("A/B/C"), scene().find("C"));
    EXPECT_EQ(scene().find("A/C"), scene().find("C")) << "each part may be any depth below";
    EXPECT_EQ(scene().find("B/A"), nullptr);
    // Three objects carry the tag, but D is inactive, which leaves two.
    EXPECT_EQ(scene().countTag("luz"), 2) << "hidden objects are not counted";
    EXPECT_EQ(scene().findWithTag("luz"), scene().find("C"));
}

TEST_F(SceneTest, TemplateCopiesAreNamedCloneAndPlacedAtTheStoredPose) {
    load([](Scene& s) {
        s.addTemplate({"bolas75",
                       [](Object& root) {
                           // The build function receives the root of the new copy and hangs three
                           // children below it, named "1" to "3".
                           for (int i = 1; i <= 3; ++i)
                               root.scene().create(std::to_string(i), &root);
                       },
                       {1, 2, 3},
                       Quat::fromEuler({0, 90, 0})});
    });
    Object& copy = scene().instantiate(*scene().findTemplate("bolas75"));
    EXPECT_EQ(copy.name(), "bolas75(Clone)");
    EXPECT_EQ(copy.childCount(), 3u);
    EXPECT_EQ(copy.localPosition(), (Vec3{1, 2, 3}));
    EXPECT_NEAR(copy.localEuler().y, 90.0f, 1e-3);
}

TEST(TransformTest, EulerAnglesRoundTripAndWorldPositionsFollowParents) {
    struct Case {
        Vec3 euler;
    };
    for (Vec3 e : {Vec3{0, 0, 0}, Vec3{30, 40, 50}, Vec3{270, 0, 270}, Vec3{10, 350, 120}}) {
        Vec3 back = Quat::fromEuler(e).toEuler();
        Quat q1 = Quat::fromEuler(e), q2 = Quat::fromEuler(back);
        // Different angle triples can describe one rotation, and so can a quaternion and its
        // negative. The absolute dot product is 1 for equal rotations in either case, so it is
        // compared instead of the angles.
        float d = std::fabs(q1.w * q2.w + q1.x * q2.x + q1.y * q2.y + q1.z * q2.z);
        EXPECT_NEAR(d, 1.0f, 1e-4) << e.x << "," << e.y << "," << e.z;
    }
    EngineFixture f;
    Scene& s = f.load([](Scene& sc) {
        Object& p = sc.create("p");
        p.setLocalPosition({10, 0, 0});
        p.setLocalEuler({0, 90, 0});
        p.setLocalScale({2, 2, 2});
        sc.create("c", &p).setLocalPosition({1, 0, 0});
    });
    Vec3 w = s.find("c")->position();
    // The child's offset (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about y to (0, 0, -2)
    // and moved by the parent to (10, 0, -2).
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.z, -2, 1e-4);
    // The position given is in world space, so the parent's scale of 2 has to be undone: a world
    // height of 5 is a local height of 2.5.
    s.find("c")->setPosition({0, 5, 0});
    EXPECT_NEAR(s.find("c")->position().y, 5, 1e-4);
    // An angle set by hand reads back as set, so step-wise turns add up.
    Object& g = *s.find("p");
    // Each turn reads the angle back before adding to it, so an error in reading would build up;
    // 20 steps of 4.5 must end at 90.
    for (int i = 0; i < 20; ++i) {
        Vec3 r = g.localEuler();
        g.setLocalEuler({r.x, r.y, r.z + 4.5f});
    }
    EXPECT_NEAR(g.localEuler().z, 90.0f, 1e-3);
}

TEST_F(SceneTest, TimeScaleRejectsValuesThatWouldFreezeOrReverseTheGame) {
    load([](Scene&) {});
    engine().setTimeScale(2.0f);
    engine().setTimeScale(std::nanf(""));
    engine().setTimeScale(-1.0f);
    EXPECT_EQ(engine().timeScale(), 2.0f);
    // 60 frames of 1/60 s at the kept speed of 2 make 2 s of scene time.
    frames(60);
    EXPECT_NEAR(scene().time(), 2.0, 1e-6);
}

}  // namespace
}  // namespace tombola::test
