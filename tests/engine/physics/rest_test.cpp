// When a world counts as at rest. A lone body lying still rests after half a
// second; a body that creeps too slowly to show (a heap's balls trading
// pushes that cancel out) rests once it has kept to its place, second by
// second, for three seconds; anything that shows, or a kinematic body
// moving, or anything done to the world, keeps it awake.

#include "physics/rest_watch.hpp"
#include "physics_fixture.hpp"

namespace tombola::engine::testing {
namespace {

struct Drift {
    const char* label;
    PhysVec3 velocity;  // m/s
    PhysVec3 spin;      // rad/s
    bool rests;
};
void PrintTo(const Drift& d, std::ostream* os) { *os << d.label; }

class RestDrift : public PhysicsFixture, public ::testing::WithParamInterface<Drift> {};

// With no gravity a body keeps the motion it was given, step after step.
TEST_P(RestDrift, ABodyThatKeepsToItsPlaceLetsTheWorldRest) {
    const Drift& d = GetParam();
    world().setGravity({0, 0, 0});
    const BodyId ball = addBall({0, 0, 0}, 2);
    world().setLinearVelocity(ball, d.velocity);
    world().setAngularVelocity(ball, d.spin);
    simulate(2.9);
    EXPECT_FALSE(world().atRest()) << "at rest before three seconds of settled windows";
    // Faster than lying still: only the settled measure can rest it.
    EXPECT_TRUE(world().fastestSpeed() >= RestWatch::kStillSpeed ||
                world().fastestSpin() >= RestWatch::kStillSpin);
    simulate(d.rests ? 0.2 : 10.0);
    EXPECT_EQ(world().atRest(), d.rests);
}

INSTANTIATE_TEST_SUITE_P(
    Drifts, RestDrift,
    ::testing::Values(
        // 5 mm/s: a seventh of a pixel a second where a ball is 28 pixels wide.
        Drift{"CreepOf5mmASecondRests", {0.005f, 0, 0}, {}, true},
        Drift{"SlideOf2cmASecondStaysAwake", {0.02f, 0, 0}, {}, false},
        Drift{"TurnOfAHalfTenthOfARadianASecondRests", {}, {0, 0.05f, 0}, true},
        Drift{"TurnOfAFifthRadianASecondStaysAwake", {}, {0, 0.2f, 0}, false},
        Drift{"SlideAcrossTheViewStaysAwake", {0, 0, 0.3f}, {}, false}),
    [](const ::testing::TestParamInfo<Drift>& p) { return std::string(p.param.label); });

TEST_F(PhysicsFixture, AKinematicBodyMovingKeepsACreepingWorldAwake) {
    world().setGravity({0, 0, 0});
    const BodyId ball = addBall({0, 0, 0}, 2);
    const BodyId paddle = addKinematicBox({10, 0, 0}, {0.5f, 0.5f, 0.5f}, 3);
    world().setLinearVelocity(ball, {0.005f, 0, 0});
    for (int i = 1; i <= 600; ++i) {
        world().setKinematicTarget(paddle, {10.0f + 0.001f * static_cast<float>(i), 0, 0}, {});
        simulate(kStep);
    }
    EXPECT_FALSE(world().atRest());
    // The paddle stands: three settled seconds later the world rests.
    simulate(2.9);
    EXPECT_FALSE(world().atRest());
    simulate(0.2);
    EXPECT_TRUE(world().atRest());
}

TEST_F(PhysicsFixture, AnythingDoneToACreepingWorldStartsItsRunAgain) {
    world().setGravity({0, 0, 0});
    const BodyId ball = addBall({0, 0, 0}, 2);
    world().setLinearVelocity(ball, {0.005f, 0, 0});
    simulate(2.5);
    world().addForce(ball, {1e-4f, 0, 0});  // too small to show, but done to the world
    simulate(2.9);
    EXPECT_FALSE(world().atRest());
    simulate(0.2);
    EXPECT_TRUE(world().atRest());
    world().setTransform(ball, world().position(ball), world().rotation(ball));
    EXPECT_FALSE(world().atRest()) << "a transform set is done to the world";
}

TEST(RestWatchTest, AStepFasterThanAHeapsJostlingEndsTheSettledRun) {
    RestWatch w;
    auto window = [&](float speed, float move) {
        for (int i = 0; i < RestWatch::kWindowSteps; ++i) {
            w.stepped(speed, 0.1f, false);
            if (w.windowDue()) w.windowClosed(move, 0.0f);
            if (w.wantsPoses()) w.posesTaken();
        }
    };
    w.stepped(0.2f, 0.1f, false);
    ASSERT_TRUE(w.wantsPoses());
    w.posesTaken();
    window(0.3f, 0.003f);
    window(0.3f, 0.003f);
    // A body thrown and back at its place by the window's end.
    window(1.5f, 0.003f);
    window(0.3f, 0.003f);
    window(0.3f, 0.003f);
    EXPECT_FALSE(w.atRest());
    window(0.3f, 0.003f);
    window(0.3f, 0.003f);
    EXPECT_TRUE(w.settled());
    EXPECT_FALSE(w.still());
}

}  // namespace
}  // namespace tombola::engine::testing
