// The heap in the stopped drum: its balls keep trading small pushes (too
// fast for a body lying still), yet once none of them has moved or turned
// by anything that shows for a few seconds the world rests: no physics
// step runs, nothing in it moves, and the frame loop may wait. Whatever is
// done to the drum or its balls wakes it: the drum turning, a ball added,
// moved or pushed, the tap on the called ball.

#include <cmath>
#include <functional>
#include <vector>

#include "app/idle_watch.hpp"
#include "engine/bodies/scene_physics.hpp"
#include "engine/core/camera.hpp"
#include "engine/physics/rest_watch.hpp"
#include "juego_fixture.hpp"

namespace tombola::test {
namespace {

using engine::Object;
using engine::Vec3;

// Game seconds a 75-ball heap may take to settle after the pour. Over ten
// seeds the slowest took 31 s (bench/heap_rest): a heap now and then slips
// a little, seconds after the lid closed, and settles again.
constexpr double kSettleLimit = 60.0;

class StillHeap : public JuegoFixture {
  protected:
    void SetUp() override {
        setInt(keys::SaveNumeroBolas, 1);
        load();
        physics = scene().system<engine::ScenePhysics>();
        ASSERT_TRUE(physics);
        ASSERT_TRUE(runUntil(
            [&] {
                return bombo().aniBtnCanvas && bombo().aniBtnCanvas->getInteger("botones") >= 1;
            },
            30))
            << "the lid never closed";
    }

    // Frames until the world rests; whether it did within the limit, and
    // the fastest ball's speed on the last step before it did.
    bool settle(float* fastest = nullptr) {
        return runUntil(
            [&] {
                if (physics->atRest()) return true;
                if (fastest) *fastest = physics->world().fastestSpeed();
                return false;
            },
            kSettleLimit);
    }

    std::vector<Vec3> ballPlaces() {
        std::vector<Vec3> out;
        for (size_t i = 0; i < bombo().lasBolas->childCount(); ++i)
            out.push_back(bombo().lasBolas->child(i)->position());
        return out;
    }

  public:
    // For the disturbances below.
    using JuegoFixture::bombo;
    using JuegoFixture::find;
    using JuegoFixture::scene;
    Object& someBall() { return *bombo().lasBolas->child(10); }
    engine::ScenePhysics* physics = nullptr;
};

TEST_F(StillHeap, ComesToRestWithinItsSettleTimeAndThenCostsNoStepsAndNoFrames) {
    app::IdleWatch watch(eng());
    // While the heap settles the loop may not wait: its physics is not at rest.
    frame();
    watch.frameDone(false, false);
    frame();
    watch.frameDone(false, false);
    ASSERT_FALSE(physics->atRest());
    EXPECT_FALSE(watch.idle());

    float fastest = 0;
    ASSERT_TRUE(settle(&fastest)) << "the heap never came to rest";
    // Never as still as a lone ball: the settled measure is what rests it.
    EXPECT_GT(fastest, engine::RestWatch::kStillSpeed);

    const std::vector<Vec3> places = ballPlaces();
    const long paused = physics->pausedSteps();
    const double from = now();
    for (int i = 0; i < 60 * 20; ++i) {
        frame();
        ASSERT_EQ(physics->lastSteps(), 0) << "stepped at frame " << i;
        watch.frameDone(false, false);
    }
    // Every step the game time would have run, left unstepped.
    EXPECT_EQ(physics->pausedSteps() - paused, std::lround((now() - from) * 60.0));
    EXPECT_EQ(ballPlaces(), places) << "a ball moved in a world at rest";
    // With nothing drawn differently the loop waits for the next event.
    EXPECT_TRUE(watch.idle());
}

struct Wake {
    const char* label;
    std::function<void(StillHeap&)> act;
};
void PrintTo(const Wake& w, std::ostream* os) { *os << w.label; }

class HeapWakes : public StillHeap, public ::testing::WithParamInterface<Wake> {};

TEST_P(HeapWakes, WhenSomethingIsDoneToTheDrumOrItsBalls) {
    ASSERT_TRUE(settle()) << "the heap never came to rest";
    frames(30);
    ASSERT_EQ(physics->lastSteps(), 0);
    GetParam().act(*this);
    frame();
    EXPECT_GT(physics->lastSteps(), 0) << "the world stayed unstepped";
    EXPECT_FALSE(physics->atRest());
}

INSTANTIATE_TEST_SUITE_P(
    Disturbances, HeapWakes,
    ::testing::Values(Wake{"TheDrumTurns", [](StillHeap& f) { f.bombo().ActivarBombo(); }},
                      Wake{"ABallIsAdded",
                           [](StillHeap& f) {
                               Object& b = f.scene().create("extra", f.bombo().lasBolas.get());
                               b.setPosition(f.find("bomboCentro")->position() + Vec3{0, 1.5f, 0});
                               b.add<engine::RigidBody>(45.0f);
                               b.add<engine::Collider>(engine::ShapeDesc::sphere(0.5f));
                           }},
                      Wake{"ABallIsPushed",
                           [](StillHeap& f) {
                               f.someBall().get<engine::RigidBody>()->addForce({0, 5, 0});
                           }},
                      Wake{"ABallIsMoved",
                           [](StillHeap& f) {
                               Object& b = f.someBall();
                               b.setPosition(b.position() + Vec3{0, 0.001f, 0});
                           }},
                      Wake{"ABallIsTakenOut",
                           [](StillHeap& f) { f.scene().destroy(f.someBall()); }}),
    [](const ::testing::TestParamInfo<Wake>& p) { return std::string(p.param.label); });

// The evening's usual picture: a ball called by hand rests at the camera,
// the heap behind it settles, and the caller's tap on the ball wakes the
// world (the ball leaves it on its way to the board).
TEST_F(StillHeap, AfterACallItRestsBehindTheCalledBallAndTheTapOnTheBallWakesIt) {
    bombo().ActivarBombo();
    ASSERT_TRUE(runUntil([&] { return cuenco().moverOn == CarrierPhase::AtCamera; }, 120))
        << "no ball came to the camera";
    ASSERT_TRUE(settle()) << "the world never rested behind the called ball";
    frames(30);
    ASSERT_EQ(physics->lastSteps(), 0);

    // Where the called ball shows: a touch there hits it.
    const engine::Camera* cam = engine::mainCamera(scene());
    ASSERT_TRUE(cam);
    const engine::ScreenFit fit = eng().interfaceFit();
    float tx = -1, ty = -1;
    for (int gy = 1; gy < 40 && tx < 0; ++gy)
        for (int gx = 1; gx < 40 && tx < 0; ++gx) {
            const float x = fit.unitsWidth() * static_cast<float>(gx) / 40.0f;
            const float y = fit.unitsHeight() * static_cast<float>(gy) / 40.0f;
            auto hit = physics->raycastFromScreen(*cam, x, y);
            if (hit && hit->object->tag() == "bolaToque") tx = x, ty = y;
        }
    ASSERT_GE(tx, 0) << "the called ball is nowhere on screen";
    eng().setPointer({tx, ty, true});
    ASSERT_TRUE(scene().touch(tx, ty));
    EXPECT_EQ(cuenco().moverOn, CarrierPhase::TappedToBoard);
    frame();
    EXPECT_GT(physics->lastSteps(), 0) << "the tap left the world unstepped";
}

}  // namespace
}  // namespace tombola::test
