/*
 * Drives a simulated world through the shared fixture and checks what a caller can observe:
 * positions, velocities, queued events, ray hits and the ids handed out. A test adds bodies,
 * advances time in fixed steps and then reads the world, or the recorder that has collected its
 * events by user number. Calls that act between steps, such as forces, kinematic targets and
 * enabling, are tested together with the step that makes them count. The last part builds worlds
 * of its own without the fixture and hashes where forty balls end up, so that two runs can be
 * compared bit for bit.
 */
#include <cstring>
#include <numbers>

#include "physics_fixture.hpp"

namespace tombola::engine::testing {
namespace {

using Kind = PhysicsEvent::Kind;

// Downward acceleration in m/s^2, used to work out the expected fall distances and speeds.
constexpr float kG = 9.81f;

TEST_F(PhysicsFixture, BallDroppedOnGroundComesToRestOnIt) {
    addGround();
    const BodyId ball = addBall({0, 3, 0}, 2);
    // The 2.5 m fall takes about 0.7 s, which leaves over two seconds for the ball to settle. Its
    // centre then stands one radius, 0.5, above the ground's top at y = 0.
    simulate(3.0);
    EXPECT_NEAR(world().position(ball).y, 0.5f, 0.02f);
    EXPECT_NEAR(length(world().linearVelocity(ball)), 0.0f, 0.05f);
}

TEST_F(PhysicsFixture, ForceActsForExactlyOneFixedStep) {
    world().setGravity({0, 0, 0});
    const BodyId ball = addBall({0, 0, 0}, 2, 2.0f);
    world().addForce(ball, {12.0f, 0, 0});
    // A full second runs many steps on purpose: a force that stayed on would bring the ball to 6
    // m/s instead of 0.1.
    simulate(1.0);
    // One step of a = F/m = 6 m/s^2 gives 0.1 m/s, and nothing after it.
    EXPECT_NEAR(world().linearVelocity(ball).x, 6.0f * static_cast<float>(kStep), 1e-4f);
}

TEST_F(PhysicsFixture, ForceWaitsForTheNextStepThatRuns) {
    world().setGravity({0, 0, 0});
    const BodyId ball = addBall({0, 0, 0}, 2, 1.0f);
    world().addForce(ball, {6.0f, 0, 0});
    EXPECT_EQ(world().step(kStep / 4), 0);  // no step due yet: the force stays pending
    EXPECT_EQ(world().linearVelocity(ball).x, 0.0f);
    // The force is now used by the first step that runs and by no later one, so the gain is again
    // one step's worth.
    simulate(0.5);
    EXPECT_NEAR(world().linearVelocity(ball).x, 6.0f * static_cast<float>(kStep), 1e-4f);
}

TEST_F(PhysicsFixture, ImpulseChangesVelocityAtOnceByImpulseOverMass) {
    world().setGravity({0, 0, 0});
    const BodyId ball = addBall({0, 0, 0}, 2, 4.0f);
    world().addImpulse(ball, {0, 0, 8.0f});
    // No step has run: 8 / 4 = 2 m/s must be readable straight after the call.
    EXPECT_NEAR(world().linearVelocity(ball).z, 2.0f, 1e-5f);
    world().setMass(ball, 8.0f);
    // Clears the 2 m/s of the first impulse, so the second reads 8 / 8 = 1 by itself and not 3.
    world().setLinearVelocity(ball, {});
    world().addImpulse(ball, {0, 0, 8.0f});
    EXPECT_NEAR(world().linearVelocity(ball).z, 1.0f, 1e-5f);
}

TEST_F(PhysicsFixture, KinematicBodyIgnoresGravityUntilSwitchedBack) {
    const BodyId ball = addBall({0, 5, 0}, 2, 3.0f);
    simulate(0.5);
    // Half a second of fall is about 1.23 m, so y is near 3.77. This shows that gravity did act
    // before the switch.
    ASSERT_LT(world().position(ball).y, 4.0f);
    // Puts the ball back at its start. It was falling at about 4.9 m/s, and that speed must not
    // show once the body is kinematic.
    world().setTransform(ball, {0, 5, 0}, {});
    ASSERT_TRUE(world().setKinematic(ball, true));
    EXPECT_TRUE(world().isKinematic(ball));
    simulate(1.0);
    EXPECT_FLOAT_EQ(world().position(ball).y, 5.0f);
    EXPECT_EQ(length(world().linearVelocity(ball)), 0.0f);
    EXPECT_FLOAT_EQ(world().mass(ball), 3.0f);  // remembered while kinematic

    ASSERT_TRUE(world().setKinematic(ball, false));
    simulate(0.5);
    // The fall starts from rest again, 0.5 * 9.81 * 0.25 = 1.23 m. Speed kept from before the
    // switch would add about 2.45 m and fail the check.
    const float fallen = 5.0f - world().position(ball).y;
    EXPECT_NEAR(fallen, 0.5f * kG * 0.25f, 0.1f);
}

TEST_F(PhysicsFixture, KinematicTargetIsReachedWithMatchingVelocity) {
    const BodyId paddle = addKinematicBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 2);
    world().setKinematicTarget(paddle, {0.3f, 0, 0}, PhysQuat::fromAxisAngle({0, 1, 0}, 0.3f));
    // One call that runs three steps: the target has to be shared out among the steps of the call,
    // not reached in the first of them.
    ASSERT_EQ(world().step(3 * kStep), 3);
    EXPECT_NEAR(world().position(paddle).x, 0.3f, 1e-5f);
    // Spread evenly over the three steps: 0.1 m and 0.1 rad a step.
    EXPECT_NEAR(world().linearVelocity(paddle).x, 0.1f / static_cast<float>(kStep), 1e-2f);
    // 0.1 rad in a sixtieth of a second is 6 rad/s, just as 0.1 m is 6 m/s above.
    EXPECT_NEAR(world().angularVelocity(paddle).y, 0.1f / static_cast<float>(kStep), 1e-2f);
    // Without a new target it stays put.
    simulate(0.5);
    EXPECT_NEAR(world().position(paddle).x, 0.3f, 1e-5f);
    // The velocity came from the move, so it must drop to zero when there is no target left to
    // move to.
    EXPECT_NEAR(length(world().linearVelocity(paddle)), 0.0f, 1e-5f);
}

TEST_F(PhysicsFixture, MovingKinematicBodyShovesTheBallAheadOfIt) {
    addGround();
    const BodyId paddle = addKinematicBox({-2, 0.5f, 0}, {0.2f, 0.5f, 1.0f}, 2);
    const BodyId ball = addBall({0, 0.5f, 0}, 3);
    simulate(0.5);
    // A new target 0.05 m further on before each step. The paddle's front face starts at -1.8 and
    // the ball's near side at -0.5, so they meet after about 26 steps. At the end the face is at
    // 1.2, which puts the ball's centre at 1.7 or beyond.
    for (int i = 1; i <= 60; ++i) {
        world().setKinematicTarget(paddle, {-2.0f + 0.05f * static_cast<float>(i), 0.5f, 0}, {});
        simulate(kStep);
    }
    // The paddle moved at 3 m/s; the ball ahead of it was shoved along +x.
    EXPECT_GT(world().position(ball).x, 1.0f);
    EXPECT_GT(world().linearVelocity(ball).x, 2.0f);
}

TEST_F(PhysicsFixture, CollisionEnterFiresOncePerNewContactNotWhileResting) {
    addGround(1);
    addBall({0, 2, 0}, 2);
    simulate(3.0);
    EXPECT_EQ(recorder.count(Kind::CollisionEnter, 1, 2), 1);
    // The count without user numbers rules out an enter reported for some other pair.
    EXPECT_EQ(recorder.count(Kind::CollisionEnter), 1);
}

// One trigger shape to drop a ball through; the name becomes part of the test's name.
struct TriggerCase {
    const char* name;
    ShapeDesc shape;
};

class TriggerShapes : public PhysicsFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerShapes, BallFallingThroughEntersOnceAndLeavesOnceWithoutBeingSlowed) {
    world().setGravity({0, -kG, 0});
    addTrigger(GetParam().shape, {0, 0, 0}, 10);
    const BodyId ball = addBall({0, 4, 0}, 20);
    // In two seconds the ball falls about 19.6 m, from y = 4 to far below the trigger, so both the
    // enter and the exit have happened.
    simulate(2.0);
    // The compound has two children and the ball passes from one into the other, yet the trigger
    // must report as one body: one enter, one exit.
    EXPECT_EQ(recorder.count(Kind::TriggerEnter, 10, 20), 1);
    EXPECT_EQ(recorder.count(Kind::TriggerExit, 10, 20), 1);
    ASSERT_EQ(recorder.events().size(), 2u);
    EXPECT_EQ(recorder.events()[0].kind, Kind::TriggerEnter);
    // Both events carry the same body as a, so the exit belongs to the trigger that was entered.
    EXPECT_EQ(recorder.events()[0].a, recorder.events()[1].a);
    // Free fall: no contact response from the trigger.
    EXPECT_NEAR(world().linearVelocity(ball).y, -kG * 2.0f, 0.05f);
}

// The compound stacks two half-height boxes that meet at y = 0 and together fill the same space as
// the single box, so the same expectations hold for it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerShapes,
    ::testing::Values(
        TriggerCase{"box", ShapeDesc::box({1, 1, 1})},
        TriggerCase{"sphere", ShapeDesc::sphere(1.0f)},
        TriggerCase{"compound",
                    ShapeDesc::compound({{ShapeDesc::box({1, 0.5f, 1}), {{0, 0.5f, 0}, {}}},
                                         {ShapeDesc::box({1, 0.5f, 1}), {{0, -0.5f, 0}, {}}}})}),
    [](const ::testing::TestParamInfo<TriggerCase>& p) { return std::string(p.param.name); });

TEST_F(PhysicsFixture, TriggerNoticesKinematicBodiesButNotStaticGeometry) {
    addTrigger(ShapeDesc::box({2, 2, 2}), {0, 0, 0}, 10);
    BodyDesc wall;
    wall.shape = ShapeDesc::box({1, 1, 1});
    wall.user = 30;
    world().addBody(wall);  // static, overlapping the trigger
    // Starts outside: its near side is at x = 4.5 and the trigger ends at x = 2. The enter can
    // therefore only come from the move to the origin below.
    const BodyId mover = addKinematicBox({5, 0, 0}, {0.5f, 0.5f, 0.5f}, 40);
    simulate(0.2);
    world().setKinematicTarget(mover, {0, 0, 0}, {});
    simulate(0.2);
    EXPECT_EQ(recorder.count(Kind::TriggerEnter, 10, 40), 1);
    EXPECT_EQ(recorder.count(Kind::TriggerEnter, 10, 30), 0);
}

TEST_F(PhysicsFixture, BallRestingInsideTriggerDoesNotReenter) {
    addGround(1);
    // The trigger spans y from -0.5 to 1.5, so the ball lying on the ground is wholly inside it
    // from the start and never crosses its border.
    addTrigger(ShapeDesc::box({1, 1, 1}), {0, 0.5f, 0}, 10);
    addBall({0, 0.5f, 0}, 20);
    simulate(3.0);
    EXPECT_EQ(recorder.count(Kind::TriggerEnter, 10, 20), 1);
    EXPECT_EQ(recorder.count(Kind::TriggerExit, 10, 20), 0);
}

TEST_F(PhysicsFixture, DisabledGroundLetsTheBallFallAndComesBackWhereItWasMoved) {
    const BodyId ground = addGround(1);
    const BodyId ball = addBall({0, 0.5f, 0}, 2);
    simulate(0.5);
    ASSERT_NEAR(world().position(ball).y, 0.5f, 0.02f);
    world().setEnabled(ground, false);
    // The ray goes down at x = 3, clear of the ball, so only the ground could stop it. A disabled
    // body is hidden from rays as well as from contacts.
    EXPECT_FALSE(world().raycast({3, 10, 0}, {0, -1, 0}, 100).has_value());
    simulate(0.5);
    // From 0.5 the ball falls about 1.23 m in half a second, to near -0.73.
    EXPECT_LT(world().position(ball).y, -0.5f);

    // Moved while disabled, re-enabled: it catches the ball at its new height.
    world().setTransform(ground, {0, -5.5f, 0}, {});
    // The ground's top lies 0.5 above its position, so it is now at y = -5 and the ball must come
    // to rest at -4.5. The ball is still above that height when the ground returns.
    world().setEnabled(ground, true);
    simulate(2.0);
    EXPECT_NEAR(world().position(ball).y, -4.5f, 0.05f);
}

TEST_F(PhysicsFixture, DisabledBodiesRaiseNoTriggerEventsAndReenteringCounts) {
    addTrigger(ShapeDesc::box({1, 1, 1}), {0, 0, 0}, 10);
    const BodyId held = addKinematicBox({0, 0, 0}, {0.2f, 0.2f, 0.2f}, 20);
    simulate(0.1);
    ASSERT_EQ(recorder.count(Kind::TriggerEnter, 10, 20), 1);

    world().setEnabled(held, false);
    simulate(0.5);
    EXPECT_EQ(recorder.count(Kind::TriggerExit, 10, 20), 0);  // switched off, not left
    // Switching back on inside the trigger counts as a fresh enter, the second, although no exit
    // was raised in between.
    world().setEnabled(held, true);
    simulate(0.1);
    EXPECT_EQ(recorder.count(Kind::TriggerEnter, 10, 20), 2);

    recorder.clear();
    const BodyId trigger2 = addTrigger(ShapeDesc::box({1, 1, 1}), {0, 0, 0}, 11);
    // Disabled before a step has run, while the held box already lies inside it: no enter may be
    // reported for this trigger.
    world().setEnabled(trigger2, false);
    simulate(0.5);
    EXPECT_EQ(recorder.count(Kind::TriggerEnter, 11, 20), 0);
}

TEST_F(PhysicsFixture, RaycastReturnsTheClosestSolidHitAndSkipsTriggers) {
    addGround(1);
    addTrigger(ShapeDesc::box({1, 1, 1}), {0, 3, 0}, 10);
    const BodyId ball = addBall({0, 1.5f, 0}, 20);
    world().setKinematic(ball, true);

    // No step has run yet, so bodies must be visible to rays as soon as they are added. The
    // direction has length 2, but the distance comes back in metres: from y = 10 to the ball's top
    // at 2 is 8. The trigger's top at y = 4 would have been met first if triggers counted.
    const auto hit = world().raycast({0, 10, 0}, {0, -2, 0}, 50);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, ball);
    EXPECT_EQ(hit->user, 20u);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);

    // At x = 3 the ray misses the ball and goes on to the ground.
    const auto side = world().raycast({3, 0.5f + 0.2f, 0}, {0, -1, 0}, 50);
    ASSERT_TRUE(side.has_value());
    EXPECT_EQ(side->user, 1u);

    // The ball's top is 8 m away, so a reach of 7 must find nothing.
    EXPECT_FALSE(world().raycast({0, 10, 0}, {0, -1, 0}, 7.0f).has_value());  // too short
    EXPECT_FALSE(world().raycast({0, 10, 0}, {0, 1, 0}, 50).has_value());     // nothing above
}

TEST_F(PhysicsFixture, RemovedBodyIdIsStaleEvenWhenItsSlotIsReused) {
    const BodyId first = addBall({0, 0, 0}, 1);
    ASSERT_TRUE(world().removeBody(first));
    const BodyId second = addBall({5, 0, 0}, 2);
    // The slot is the same, so the two ids can only differ in something other than the index. That
    // difference is what lets the world refuse the old id.
    EXPECT_EQ(second.index, first.index);
    EXPECT_NE(second, first);
    EXPECT_FALSE(world().contains(first));
    EXPECT_FALSE(world().setTransform(first, {9, 9, 9}, {}));
    EXPECT_FALSE(world().removeBody(first));
    // The refused calls on the old id must not have touched the body that now holds its slot.
    EXPECT_FLOAT_EQ(world().position(second).x, 5.0f);
    EXPECT_EQ(world().user(second), 2u);
    EXPECT_EQ(world().bodyCount(), 1u);
}

TEST_F(PhysicsFixture, RemovingABodyDropsItsQueuedEventsAndLeavesNoExitBehind) {
    const BodyId trigger = addTrigger(ShapeDesc::box({2, 2, 2}), {0, 0, 0}, 10);
    world().setGravity({0, 0, 0});
    const BodyId a = addBall({0, 0, 0}, 20);
    // Its centre is 1.3 m from the first ball's, more than the two radii of 0.5 together, so they
    // do not touch and no collision event joins the queue.
    addBall({0.5f, 1.2f, 0}, 21);
    world().step(kStep);  // both enter; events stay queued
    ASSERT_TRUE(world().removeBody(a));
    auto queued = world().takeEvents();
    // Two enters were queued; the one that names the removed ball went with it.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].userB, 21u);
    EXPECT_EQ(queued[0].a, trigger);
    simulate(0.5);
    EXPECT_EQ(recorder.count(Kind::TriggerExit), 0);
}

TEST_F(PhysicsFixture, StepRunsDueFixedStepsAndDropsGameTimeBeyondTheCapLoggingOnce) {
    int ran = 0;
    for (int i = 0; i < 4; ++i) ran += world().step(kStep / 4);
    EXPECT_EQ(ran, 1);
    // Two steps run and half a step stays owed, which the next call completes.
    EXPECT_EQ(world().step(2.5 * kStep), 2);
    EXPECT_EQ(world().step(0.5 * kStep), 1);  // the half step carried over
    EXPECT_TRUE(logged.empty());

    // A second is sixty steps, but the default cap stops at eight. The rest is dropped rather than
    // carried over, and the second capped call logs nothing new.
    EXPECT_EQ(world().step(1.0), 8);
    EXPECT_EQ(world().step(1.0), 8);
    EXPECT_EQ(logged.size(), 1u);
    // 1 + 2 + 1 + 8 + 8 = 20: only steps that ran count, and the world's time follows them, not
    // the time asked for.
    EXPECT_EQ(world().stepCount(), 20u);
    EXPECT_NEAR(world().time(), 20 * kStep, 1e-9);
    EXPECT_EQ(world().step(kStep), 1);  // nothing owed from the dropped time
}

TEST_F(PhysicsFixture, StepCapIsConfigurable) {
    PhysicsConfig config;
    config.fixedStep = 0.01;
    config.maxStepsPerCall = 3;
    rebuild(config);
    // 0.1 s holds ten steps of 0.01 and the cap lets three run. The next call runs just its own
    // two, so the other seven are gone.
    EXPECT_EQ(world().step(0.1), 3);
    EXPECT_EQ(world().step(0.02), 2);
}

// A body description that the world must turn down.
struct RefusedCase {
    const char* name;
    BodyDesc desc;
};

class RefusedBodies : public PhysicsFixture, public ::testing::WithParamInterface<RefusedCase> {};

// A refusal leaves nothing behind: a null id, no body, and one logged message to tell the caller.
TEST_P(RefusedBodies, AddBodyReturnsNullIdAndLogs) {
    EXPECT_TRUE(world().addBody(GetParam().desc).isNull());
    EXPECT_EQ(world().bodyCount(), 0u);
    EXPECT_EQ(logged.size(), 1u);
}

// The triangle itself is valid; what gets it refused is having mass without being kinematic.
BodyDesc dynamicMesh() {
    BodyDesc d;
    d.shape = ShapeDesc::triangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    d.mass = 1;
    return d;
}
// Three vertices allow the indices 0 to 2, so 3 is the first one past the end. No mass is set, so
// the index alone is at fault.
BodyDesc meshWithBadIndex() {
    BodyDesc d;
    d.shape = ShapeDesc::triangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
    return d;
}
BodyDesc emptyCompound() {
    BodyDesc d;
    d.shape = ShapeDesc::compound({});
    return d;
}
// The mass is valid, so the refusal can only come from the radius.
BodyDesc zeroSphere() {
    BodyDesc d;
    d.shape = ShapeDesc::sphere(0);
    d.mass = 1;
    return d;
}

INSTANTIATE_TEST_SUITE_P(Descriptions, RefusedBodies,
                         ::testing::Values(RefusedCase{"dynamic_mesh", dynamicMesh()},
                                           RefusedCase{"bad_index", meshWithBadIndex()},
                                           RefusedCase{"empty_compound", emptyCompound()},
                                           RefusedCase{"zero_sphere", zeroSphere()}),
                         [](const ::testing::TestParamInfo<RefusedCase>& p) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must be unique within the suite.
                             return std::string(p.param.name);
                         });

TEST_F(PhysicsFixture, KinematicTriangleMeshCannotBeMadeDynamic) {
    BodyDesc d = dynamicMesh();
    // The same description that is refused as a dynamic body is accepted once it is kinematic.
    d.kinematic = true;
    const BodyId mesh = world().addBody(d);
    ASSERT_FALSE(mesh.isNull());
    EXPECT_FALSE(world().setKinematic(mesh, false));
    // A refused switch must leave the body as it was.
    EXPECT_TRUE(world().isKinematic(mesh));
}

TEST_F(PhysicsFixture, StaticTriangleMeshHoldsABall) {
    // A 10 by 10 m square of two triangles, both wound so that their normals point up: for 0, 2, 1
    // the edges (10, 0, 10) and (10, 0, 0) give a cross product along +y.
    BodyDesc floor;
    floor.shape = ShapeDesc::triangleMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                          {0, 2, 1, 0, 3, 2});
    world().addBody(floor);
    // With x equal to z the ball lands right on the edge that the two triangles share.
    const BodyId ball = addBall({1, 2, 1}, 2);
    simulate(2.0);
    EXPECT_NEAR(world().position(ball).y, 0.5f, 0.03f);
}

TEST_F(PhysicsFixture, AngularDampingSlowsASpinningBall) {
    world().setGravity({0, 0, 0});
    const BodyId freeSpin = addBall({0, 0, 0}, 1);
    // Placed 5 m away so that the balls never touch and damping is the one difference between
    // them.
    const BodyId dragged = addBall({5, 0, 0}, 2);
    ASSERT_TRUE(world().setAngularDamping(dragged, 0.9f));
    EXPECT_FLOAT_EQ(world().angularDamping(dragged), 0.9f);
    world().setAngularVelocity(freeSpin, {0, 10, 0});
    world().setAngularVelocity(dragged, {0, 10, 0});
    simulate(1.0);
    EXPECT_GT(world().angularVelocity(freeSpin).y, 9.0f);
    EXPECT_LT(world().angularVelocity(dragged).y, 2.0f);
}

// Fixed scene: balls dropped into a box with a paddle sweeping through them.
std::uint64_t runGoldenScene(float firstBallX) {
    // A world of its own for each run, so nothing carries over from one run to the next.
    PhysicsWorld world;
    // The floor and its four walls are one static compound. The floor's top is at y = 0 and the
    // walls' inner faces are 3.75 m from the centre, which leaves room for the paddle's 3 m arms
    // to turn.
    BodyDesc floor;
    floor.shape = ShapeDesc::compound({{ShapeDesc::box({4, 0.25f, 4}), {{0, -0.25f, 0}, {}}},
                                       {ShapeDesc::box({0.25f, 2, 4}), {{-4, 2, 0}, {}}},
                                       {ShapeDesc::box({0.25f, 2, 4}), {{4, 2, 0}, {}}},
                                       {ShapeDesc::box({4, 2, 0.25f}), {{0, 2, -4}, {}}},
                                       {ShapeDesc::box({4, 2, 0.25f}), {{0, 2, 4}, {}}}});
    floor.friction = 0.3f;
    world.addBody(floor);
    BodyDesc paddleDesc;
    paddleDesc.shape = ShapeDesc::box({3, 0.5f, 0.1f});
    paddleDesc.kinematic = true;
    paddleDesc.position = {0, 0.5f, 0};
    const BodyId paddle = world.addBody(paddleDesc);

    std::vector<BodyId> balls;
    for (int i = 0; i < 40; ++i) {
        BodyDesc b;
        b.shape = ShapeDesc::sphere(0.5f);
        b.mass = 40.0f + static_cast<float>(i % 7);
        b.friction = 0.3f;
        b.restitution = 0.5f;
        // Columns by i % 6, layers by i / 6 and a scattered z, all worked out as integers before
        // the cast. Ball 13 gets x = -2, y = 4, z = -1.5. Balls in a layer are at least one
        // diameter apart in x, so they do not start overlapped.
        b.position = {(i == 0 ? firstBallX : -3.0f + static_cast<float>(i % 6)),
                      2.0f + static_cast<float>(i / 6), -2.5f + static_cast<float>((i * 7) % 5)};
        balls.push_back(world.addBody(b));
    }
    for (int s = 0; s < 600; ++s) {
        // Worked out from the step number rather than added up, so no rounding error builds up:
        // 1.4 rad/s over ten seconds, ending at 14 rad.
        const float angle = 1.4f * static_cast<float>(s + 1) / 60.0f;
        world.setKinematicTarget(paddle, {0, 0.5f, 0}, PhysQuat::fromAxisAngle({0, 1, 0}, angle));
        world.step(1.0 / 60.0);
    }
    // FNV-1a over the raw bits of every transform.
    std::uint64_t hash = 1469598103934665603ull;
    for (BodyId id : balls) {
        const PhysTransform t = world.transform(id);
        // Seven plain floats in a row have no padding, so the hash sees only bytes that were set.
        const float values[7] = {t.position.x, t.position.y, t.position.z, t.rotation.w,
                                 t.rotation.x, t.rotation.y, t.rotation.z};
        unsigned char bytes[sizeof values];
        std::memcpy(bytes, values, sizeof values);
        for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

TEST(PhysicsDeterminism, SameInputsGiveBitIdenticalTransforms) {
    // -3 is the x that the formula gives ball 0 anyway.
    const std::uint64_t first = runGoldenScene(-3.0f);
    EXPECT_EQ(first, runGoldenScene(-3.0f));
    // And the hash does depend on the input: a ball moved by 1 mm changes it.
    EXPECT_NE(first, runGoldenScene(-2.999f));
}

}  // namespace
}  // namespace tombola::engine::testing
