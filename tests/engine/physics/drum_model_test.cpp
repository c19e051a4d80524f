/*
 * Checks the shape and motion of a ball drum in two ways: by asking DrumModel directly for poses,
 * angles and meshes, and by running the same model in a physics world through DrumModelRig. The
 * cage is a sphere of radius kR about the origin that turns round the x axis, and at rest its exit
 * hole is at the bottom, near y = -kR. Tests that use a rig build their own and look at one stage
 * of the cycle, except the last, which goes through it in order: pour, close the lid, remove the
 * ramp, spin, open the chute, open the gate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <optional>
#include <random>

#include "scenes/drum_model_rig.hpp"

namespace tombola::scenes {
namespace {

using engine::PhysVec3;

constexpr float kR = DrumModel::kCageRadius;

// Rigs are locals of the test bodies, so they are gone before the model they were built from.
class DrumModelTest : public ::testing::Test {
  protected:
    const DrumModel model;
};

TEST_F(DrumModelTest, EveryNamedPartExistsAndUnknownNamesAreRefused) {
    for (std::string_view name :
         {DrumModel::kCage, DrumModel::kCap, DrumModel::kLid, DrumModel::kRamp, DrumModel::kNeck,
          DrumModel::kCover, DrumModel::kCoverSeal, DrumModel::kChamber, DrumModel::kGate,
          DrumModel::kExitTrigger, DrumModel::kChute, DrumModel::kBowl})
        EXPECT_EQ(model.part(name).name, name);
    for (int i = 0; i < DrumModel::kPaddleCount; ++i)
        EXPECT_TRUE(model.part(DrumModel::paddleName(i)).inCage);
    EXPECT_THROW(model.part("nothing"), std::out_of_range);
    EXPECT_TRUE(model.part(DrumModel::kExitTrigger).trigger);
    // The cap starts disabled, which is why a ray down the exit of a rig at rest goes past it and
    // reaches the cover.
    EXPECT_FALSE(model.part(DrumModel::kCap).enabledAtStart);
}

TEST_F(DrumModelTest, SpinTurnsWholeTurnsWithSmoothRampsAndNeverExceedsTheTurnRate) {
    for (int turns : {1, 2, 5}) {
        const double duration = DrumModel::spinDuration(turns);
        EXPECT_FLOAT_EQ(DrumModel::spinAngle(0.0, turns), 0.0f);
        EXPECT_NEAR(DrumModel::spinAngle(duration, turns), 2.0 * std::numbers::pi * turns, 1e-4);
        float previous = 0.0f;
        float fastest = 0.0f;
        constexpr double dt = 1.0 / 600.0;
        // Samples the angle 600 times per simulated second. The difference between neighbouring
        // samples gives the speed, and the angle may pause but not run backwards.
        for (double t = dt; t <= duration; t += dt) {
            const float a = DrumModel::spinAngle(t, turns);
            ASSERT_GE(a, previous) << "turns " << turns << " at " << t;
            fastest = std::max(fastest, static_cast<float>((a - previous) / dt));
            previous = a;
        }
        // A two-sided check: the spin must not exceed the turn rate, but must also reach it, even
        // when it lasts a single turn.
        EXPECT_NEAR(fastest, DrumModel::kTurnRate, 0.01f);
        // Half a ramp in, it is at half speed: the start is gentle.
        const float early =
            (DrumModel::spinAngle(0.25 + dt, turns) - DrumModel::spinAngle(0.25, turns)) /
            static_cast<float>(dt);
        // The sample at 0.25 s is the middle of a 0.5 s ramp; if the ramp's length changes, that
        // time has to change with it.
        EXPECT_NEAR(early, 0.5f * DrumModel::kTurnRate, 0.02f);
    }
}

TEST_F(DrumModelTest, PaddlesStartOutsideTheWallAndEndStandingOffItTiltedAlternately) {
    for (int i = 0; i < DrumModel::kPaddleCount; ++i) {
        const engine::ShapeDesc& box = model.part(DrumModel::paddleName(i)).shape;
        // Carries the centre of the box's lower face through the paddle's pose. Only y and z enter
        // the distance because x is the turning axis.
        auto innerEdgeDistance = [&](float grown) {
            const engine::PhysTransform pose = model.paddlePose(i, grown);
            const PhysVec3 inner = pose.apply({0.0f, -box.halfExtents.y, 0.0f});
            return std::hypot(inner.y, inner.z);  // distance from the turning axis
        };
        // At 0 the inner edge is still beyond the cage wall; at 1 it reaches kPaddleHeight inside
        // it.
        EXPECT_GT(innerEdgeDistance(0.0f), kR) << "paddle " << i;
        EXPECT_NEAR(kR - innerEdgeDistance(1.0f), DrumModel::kPaddleHeight, 0.05f)
            << "paddle " << i;
        const PhysVec3 along = engine::rotate(model.paddlePose(i, 1.0f).rotation, {1, 0, 0});
        // The absolute value drops the direction of the tilt, so this checks its size only; the
        // sign is compared below.
        EXPECT_NEAR(std::acos(std::abs(along.x)) * 180.0f / std::numbers::pi_v<float>,
                    DrumModel::kPaddleTiltDegrees, 0.01f);
        // The index wraps, so the last paddle is compared with the first. Signs can alternate all
        // the way round only if kPaddleCount is even.
        const PhysVec3 next = engine::rotate(
            model.paddlePose((i + 1) % DrumModel::kPaddleCount, 1.0f).rotation, {1, 0, 0});
        const PhysVec3 outward = normalized(model.paddlePose(i, 1.0f).position);
        const PhysVec3 nextOutward =
            normalized(model.paddlePose((i + 1) % DrumModel::kPaddleCount, 1.0f).position);
        // Alternate tilt: the boards lean opposite ways round the axis.
        const float lean = dot(cross(outward, along), PhysVec3{1, 0, 0});
        // The sign tells which way a board leans. With outward (0, 1, 0) and along (cos t, 0, sin
        // t) the value is sin t: about 0.17 for 10 degrees and -0.17 for -10, so neighbours that
        // alternate give a negative product.
        const float nextLean = dot(cross(nextOutward, next), PhysVec3{1, 0, 0});
        EXPECT_LT(lean * nextLean, 0.0f) << "paddle " << i;
    }
}

TEST_F(DrumModelTest, ClosedLidFillsTheHoleOnTheSphereAndTheOpenLidStaysOutOfTheCage) {
    const auto& lid = model.part(DrumModel::kLid).shape.mesh;
    ASSERT_TRUE(lid);
    // The lid's angle is counted from the open position: 0 is open and -kLidOpenDegrees is closed.
    const engine::PhysTransform closed = model.lidPose(-DrumModel::kLidOpenDegrees);
    const engine::PhysTransform open = model.lidPose(0.0f);
    for (const PhysVec3& v : lid->vertices) {
        // Closed, each vertex must lie on the sphere, so the lid continues the wall without a
        // step. Open, it need only stay no nearer the centre than the wall.
        EXPECT_NEAR(length(closed.apply(v)), kR, 1e-3f);
        EXPECT_GE(length(open.apply(v)), kR - 1e-3f);
    }
}

TEST_F(DrumModelTest, CapIsFlushWithTheSphereWhenRaisedAndAtTheCoverWhenLowered) {
    const auto& cap = model.part(DrumModel::kCap).shape.mesh;
    ASSERT_TRUE(cap);
    float lowest = 0.0f;
    for (const PhysVec3& v : cap->vertices) {
        EXPECT_NEAR(length(model.capPose(1.0f).apply(v)), kR, 1e-3f);
        // Uses the vertex in the cap's own coordinates, where y is the axis, so this is the cap's
        // radius, and it must fit through the exit.
        EXPECT_LE(std::hypot(v.x, v.z), DrumModel::kExitRadius + 1e-4f);
        lowest = std::min(lowest, model.capPose(0.0f).apply(v).y);
    }
    // Fully lowered, the cap's lowest vertex is one neck length below the bottom of the sphere.
    EXPECT_NEAR(lowest, -kR - DrumModel::kNeckLength, 1e-3f);
}

// Ray casts straight down from inside the cage, at a distance from the axis.
struct HoleCase {
    // Measured along x, the turning axis, from the centre of the cage.
    float offset;
    std::string_view hits;
};

class DrumHole : public DrumModelTest, public ::testing::WithParamInterface<HoleCase> {};

TEST_P(DrumHole, ExitHoleIsOneAndAHalfBallDiametersWide) {
    DrumModelRig rig(model);  // at rest: cap off, cover closed
    const auto hit = rig.world().raycast({GetParam().offset, 0, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, rig.partBody(GetParam().hits))
        << "offset " << GetParam().offset << " hit y " << hit->point.y;
}

// The 0.70 ray still falls through and the 0.80 ray meets the cage, so the hole's radius lies
// between them and its width between 1.4 and 1.6. The other two offsets check the centre and the
// wall well away from the edge.
INSTANTIATE_TEST_SUITE_P(Offsets, DrumHole,
                         ::testing::Values(HoleCase{0.0f, DrumModel::kCover},
                                           HoleCase{0.70f, DrumModel::kCover},
                                           HoleCase{0.80f, DrumModel::kCage},
                                           HoleCase{1.5f, DrumModel::kCage}));

TEST_F(DrumModelTest, CapFillsTheHoleWhileTheDrumTurns) {
    DrumModelRig rig(model);
    rig.removeRamp();
    std::optional<engine::RayHit> starting;
    std::optional<engine::RayHit> turned;
    int frame = 0;
    // The spin is over by the time spin() returns, so states in the middle of it can only be
    // looked at from the frame listener.
    rig.setFrameListener([&] {
        ++frame;
        if (frame == 55)  // piston up, the turn just begun: the hole is still over the neck
            starting = rig.world().raycast({0, 0, 0}, {0, -1, 0}, 20);
        if (frame == 100)  // about 50 degrees on: the hole has turned away
            turned = rig.world().raycast({0, 0, 0}, {0, -1, 0}, 20);
    });
    rig.spin(1);
    ASSERT_TRUE(starting.has_value());
    EXPECT_EQ(starting->body, rig.partBody(DrumModel::kCap));
    // The hit is level with the sphere's own surface, not a neck length lower at the cover. The
    // cage hit later has the same height, so balls meet an even floor in both positions.
    EXPECT_NEAR(starting->point.y, -kR, 0.02f);
    ASSERT_TRUE(turned.has_value());
    EXPECT_EQ(turned->body, rig.partBody(DrumModel::kCage));
    EXPECT_NEAR(turned->point.y, -kR, 0.02f);
}

TEST_F(DrumModelTest, CapRisesLikeAPistonAndPushesAWaitingBallBackIntoTheCage) {
    DrumModelRig rig(model);
    rig.removeRamp();
    rig.pour({7}, {45.0f});
    // One ball, dropped straight into the open exit: it comes to rest on the cover.
    rig.world().setTransform(*rig.ballBody(7), {0, -2.0f, 0}, {});
    rig.run(2.0);
    // Confirms that the ball really lies in the neck; otherwise the lift measured below would
    // prove nothing.
    ASSERT_EQ(rig.ballsInNeck(), 1);
    // Starts far below the drum, so the first sample replaces it.
    float highest = -100.0f;
    int frame = 0;
    rig.setFrameListener([&] {
        // 48 frames at 60 per second make 0.8 s. Later frames are left out because the turning
        // drum could carry the ball higher than the piston did. The expected peak is the ball's
        // centre, one ball radius above the cap.
        if (++frame <= 48)  // the piston's 0.8 s
            highest = std::max(highest, rig.world().position(*rig.ballBody(7)).y);
    });
    rig.spin(1);
    // Lifted up to the sphere's bottom: resting on the raised cap, inside the cage.
    EXPECT_NEAR(highest, -kR + DrumModel::kBallRadius, 0.05f);
}

struct SensorCase {
    // Negative values leave the top of the ball sticking out above the plane.
    float topBelowCover;  // how far the probe ball's top is below the cover's plane
    bool fires;
};

class ExitSensor : public DrumModelTest, public ::testing::WithParamInterface<SensorCase> {};

TEST_P(ExitSensor, FiresOnlyOnceTheBallIsWhollyBelowTheCoversPlane) {
    DrumModelRig rig(model);
    engine::PhysicsWorld& world = rig.world();
    engine::BodyDesc probe = DrumModel::ballDesc({0, 0, 0}, 45.0f, 99);
    // A kinematic body is not moved by gravity, so the probe stays at the height under test during
    // the step.
    probe.kinematic = true;
    // The centre is one radius below the wanted top. For -0.3 the top ends up 0.3 above the plane,
    // for 0.05 it is 0.05 below.
    probe.position = {0, model.coverPlaneY() - GetParam().topBelowCover - DrumModel::kBallRadius,
                      0};
    world.addBody(probe);
    world.setEnabled(rig.partBody(DrumModel::kExitTrigger), true);  // the rig arms it at a stop
    world.step(world.fixedStep());
    const auto events = world.takeEvents();
    // The trigger is the event's first body and the one entering it the second, so the probe is
    // recognised by its tag 99 in userB.
    const bool fired = std::any_of(events.begin(), events.end(), [](const engine::PhysicsEvent& e) {
        return e.kind == engine::PhysicsEvent::Kind::TriggerEnter && e.userB == 99;
    });
    EXPECT_EQ(fired, GetParam().fires);
}

// The values at 0.05 on either side pin the switching point to within a tenth of a unit round the
// plane.
INSTANTIATE_TEST_SUITE_P(Heights, ExitSensor,
                         ::testing::Values(SensorCase{-0.3f, false}, SensorCase{-0.05f, false},
                                           SensorCase{0.05f, true}, SensorCase{0.3f, true}));

// The whole cycle on real physics: 75 balls poured, two turns, one ball out.
TEST_F(DrumModelTest, SeventyFiveBallDrumReleasesOneBallIntoTheBowl) {
    DrumModelRig rig(model);
    // The fixed seed repeats the same pour order and masses on a given standard library. Both draw
    // from this one generator, so an extra draw before them changes the whole run.
    std::mt19937 rng(75);
    std::vector<int> order(75);
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), rng);
    std::uniform_real_distribution<float> mass(DrumModel::kBallMassMin, DrumModel::kBallMassMax);
    std::vector<float> masses;
    for (int i = 0; i < 75; ++i) masses.push_back(mass(rng));

    rig.pour(order, masses);
    rig.run(5.0);
    // Checked before and after the lid closes, so a failure shows whether a ball was late on the
    // ramp or was caught by the lid.
    EXPECT_TRUE(rig.ballsOutsideDrum().empty()) << "balls still on the ramp when the lid closes";
    rig.closeLid();
    EXPECT_TRUE(rig.ballsOutsideDrum().empty()) << "balls caught by the lid";
    rig.removeRamp();

    rig.spin(2);
    EXPECT_EQ(rig.escapes(), 0);
    // Yields the number of the ball that came out, or nothing if none did in time; the gate and
    // bowl steps below depend on it.
    const auto ball = rig.openChute(5.0);
    ASSERT_TRUE(ball.has_value()) << "no ball reached the exit within 5 s";
    EXPECT_GE(*ball, 1);
    EXPECT_LE(*ball, 75);
    EXPECT_LT(rig.lastEntryDelay(), 5.0);
    ASSERT_TRUE(rig.openGate(4.0)) << "ball stuck at the gate";
    ASSERT_TRUE(rig.settleInBowl(*ball, 8.0)) << "ball did not come to rest in the bowl";
    // A ball that has settled in the bowl is taken out of the world, so 74 of the 75 remain and
    // the winner no longer has a body.
    EXPECT_EQ(rig.ballsInWorld(), 74);
    EXPECT_FALSE(rig.ballBody(*ball).has_value());
    EXPECT_TRUE(rig.ballsOutsideDrum().empty()) << "a second ball followed the first";
    EXPECT_LT(rig.time(), 40.0);
}

}  // namespace
}  // namespace tombola::scenes
