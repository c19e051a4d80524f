// When the frame loop may rest, and for how long: only after frames that
// changed nothing, and never past the next thing due by itself. Frames run
// on the engine's simulated clock.

#include "app/idle_watch.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/adverts/house_advert_service.hpp"
#include "engine/bodies/collider.hpp"
#include "engine/bodies/rigid_body.hpp"
#include "engine/bodies/scene_physics.hpp"
#include "engine/core/engine_fixture.hpp"
#include "engine/core/object.hpp"

namespace tombola::test {
namespace {

using namespace engine;
// Infinity stands for "nothing due": it is larger than every finite wait, so it never shortens a
// rest, and it compares equal to itself, so the tests can check for it exactly.
constexpr double kNever = std::numeric_limits<double>::infinity();

class Waiter : public Component {
    TOMBOLA_COMPONENT(Waiter)
  public:
    // Set only after the wait has ended, so a test can tell that a rest reached the end of it.
    bool done = false;
    Task After(double seconds) {
        co_await wait(seconds);
        done = true;
    }
    // Never finishes: it is due again on every frame, so a scene running it has no frame it may
    // skip.
    Task EveryFrame() {
        for (;;) co_await nextFrame();
    }
};

// A part that counts down in its Update, as the connection check does.
class Countdown : public Component {
    TOMBOLA_COMPONENT(Countdown)
  public:
    double left = 4;
    void Update() override { left -= engine().deltaTime(); }
    // Once the count has run out this reports infinity and not zero or less, so a finished
    // countdown no longer holds the rest short.
    [[nodiscard]] double secondsUntilChange() const override { return left > 0 ? left : kNever; }
};

// Builds a small scene with physics and one Waiter, then plays the part of the frame loop: each
// frame runs the engine first and reports to the watch afterwards. Tests that need a scene of
// their own pass a function to build, which runs while the scene is being loaded.
struct IdleWatchTest : ::testing::Test, EngineFixture {
    std::unique_ptr<app::IdleWatch> watch;
    Waiter* waiter = nullptr;

    void build(const std::function<void(Scene&)>& more = {}) {
        load([&](Scene& s) {
            s.addSystem(std::make_unique<ScenePhysics>());
            waiter = &s.create("holder").add<Waiter>();
            if (more) more(s);
        });
        // A new watch for each build, so quiet frames counted in an earlier scene do not carry
        // over. At 60 frames a second the 40 frames last about 0.67 seconds.
        watch = std::make_unique<app::IdleWatch>(engine());
        // The physics counts as at rest after half a second with nothing moving.
        for (int i = 0; i < 40; ++i) frame();
    }
    // A frame as the loop runs it, with what it learned of the frame.
    void frame(bool input = false, bool pictureChanged = false) {
        frames(1);
        watch->frameDone(input, pictureChanged);
    }
};

TEST_F(IdleWatchTest, AStillSceneRestsUntilAnEventAfterTwoQuietFrames) {
    build();
    EXPECT_TRUE(watch->idle());
    EXPECT_EQ(watch->idleFor(), kNever);
    // The frame with input starts the count of quiet frames again, so the first quiet one after it
    // is not enough and the second is.
    frame(true, false);
    frame();
    EXPECT_FALSE(watch->idle()) << "one quiet frame is not yet enough";
    frame();
    EXPECT_TRUE(watch->idle());
}

TEST_F(IdleWatchTest, AnythingThatChangesKeepsFramesComing) {
    struct Case {
        const char* what;
        std::function<void(IdleWatchTest&)> change;
    };
    const Case cases[] = {
        {"input", [](IdleWatchTest& t) { t.frame(true, false); }},
        {"a changed picture", [](IdleWatchTest& t) { t.frame(false, true); }},
        {"a stored setting",
         [](IdleWatchTest& t) {
             // The frame is reported with no input and no changed picture, so the watch has to
             // notice the stored value by itself. The sequence case below works the same way.
             t.engine().store().setInt("SaveVelocidad", 2);
             t.frame();
         }},
        {"a sequence waiting frame by frame",
         [](IdleWatchTest& t) {
             t.waiter->startSequence("frames", t.waiter->EveryFrame());
             t.frame();
         }},
    };
    for (const Case& c : cases) {
        build();
        frame();
        frame();
        ASSERT_TRUE(watch->idle());
        c.change(*this);
        EXPECT_FALSE(watch->idle()) << c.what;
        frame();
        if (std::string(c.what) == "a sequence waiting frame by frame") {
            EXPECT_FALSE(watch->idle()) << c.what << " for as long as it waits";
        } else {
            EXPECT_FALSE(watch->idle()) << c.what << ": the frame after it may still react";
            frame();
            EXPECT_TRUE(watch->idle()) << c.what << ": then it rests again";
        }
    }
}

TEST_F(IdleWatchTest, ARestNeverRunsPastTheNextTimedSequenceAtAnyTimeScale) {
    build();
    waiter->startSequence("later", waiter->After(3.0));
    frame();
    frame();
    ASSERT_TRUE(watch->idle());
    // Two frames have run since the sequence started, so two frame lengths are already gone from
    // its 3 seconds.
    EXPECT_NEAR(watch->idleFor(), 3.0 - 2 * kFrame, 1e-9);
    engine().setTimeScale(2.0f);
    frame();
    frame();
    // At double pace the next two frames use up four frame lengths of game time, six in all with
    // the first two. What is left is halved, because idleFor answers in real seconds: at 60 frames
    // a second, (3.0 - 0.1) / 2 = 1.45.
    EXPECT_NEAR(watch->idleFor(), (3.0 - 6 * kFrame) / 2.0, 1e-6)
        << "game seconds at twice the pace";
    // The loop sleeps that long and runs one frame of the whole wait.
    engine().frame(watch->idleFor());
    EXPECT_TRUE(waiter->done);
}

TEST_F(IdleWatchTest, APartsOwnCountdownBoundsTheRest) {
    Countdown* countdown = nullptr;
    build([&](Scene& s) { countdown = &s.create("aviso").add<Countdown>(); });
    frame();
    frame();
    ASSERT_TRUE(watch->idle());
    // Compared with the live value and not with 4, because the frames run by build have already
    // used up part of the count.
    EXPECT_NEAR(watch->idleFor(), countdown->left, 1e-9);
}

TEST_F(IdleWatchTest, AFallingBallKeepsFramesComingUntilItLiesStill) {
    build([](Scene& s) {
        Object& floor = s.create("suelo");
        floor.add<Collider>(ShapeDesc::box({5, 0.5f, 5}));
        Object& ball = s.create("bola");
        ball.setPosition({0, 3, 0});
        ball.add<RigidBody>(1.0f);
        ball.add<Collider>(ShapeDesc::sphere(0.5f));
    });
    // Counts the frames until the watch first reports idle. The loop stops at 1800, half a minute
    // at 60 a second, so a ball that never settles fails the test and does not hang it.
    int busy = 0;
    // The ball falls and bounces: the frames it moves in show a changed picture.
    Vec3 last = scene().find("bola")->position();
    // The frames in build were all reported as quiet, so here it is the physics alone that keeps
    // the watch from resting.
    ASSERT_FALSE(watch->idle()) << "the ball is in the air";
    for (; busy < 60 * 30; ++busy) {
        frames(1);
        const Vec3 now = scene().find("bola")->position();
        watch->frameDone(false, now.x != last.x || now.y != last.y || now.z != last.z);
        last = now;
        if (watch->idle()) break;
    }
    EXPECT_GT(busy, 20) << "not at rest while it falls and settles";
    EXPECT_TRUE(watch->idle()) << "at rest within half a minute of game time; speed "
                               << scene().system<ScenePhysics>()->world().fastestSpeed();
    // The floor's top is at 0.5 and the ball's radius is 0.5, so its centre comes to rest at 1.0.
    EXPECT_NEAR(scene().find("bola")->position().y, 1.0f, 0.05f);
}

TEST_F(IdleWatchTest, AnAdvertLoadingBoundsTheRest) {
    HouseAdvertService ads(HouseAdvertContent::builtIn(), {"house-account", 2.0, 5});
    bool ready = false;
    ads.initialize("house-account", [&] { ready = true; });
    engine().setAdverts(&ads);
    // The service has no clock of its own: this hook moves it on at the start of each frame, in
    // unscaled time. It is added before build so that those frames already drive the service.
    engine().addFrameStartHook([&ads](Engine& e) { ads.update(e.unscaledDeltaTime()); });
    build();
    frame();
    frame();
    ASSERT_TRUE(ready);
    ASSERT_TRUE(watch->idle());
    ads.requestBanner("banner");
    frame();
    frame();
    // The load takes the 2.0 seconds given to the service above, and two frames of it have passed
    // since the request.
    EXPECT_NEAR(watch->idleFor(), 2.0 - 2 * kFrame, 1e-6)
        << "the banner comes in when its load ends";
}

}  // namespace
}  // namespace tombola::test
