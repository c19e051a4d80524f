/*
 * Plays a draw in a bare physics world, from pouring the balls to one coming to rest in the bowl.
 * The phases set the cage angle and the lid, cap, paddle and gate positions, then advance frame by
 * frame; a frame turns those values into target poses, steps the world once and handles its
 * trigger events. Those events record which ball entered the exit and whether it left. Spinning
 * clears that record and arms the exit, so it comes before opening the chute, and the chute before
 * the gate.
 */
#include "drum_model_rig.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace tombola::scenes {

using engine::BodyDesc;
using engine::BodyId;
using engine::PhysicsEvent;

namespace {

float smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Frames a wait of `seconds` lasts when it ends on the first frame at or after it.
int waitFrames(double seconds, double frame) {
    // The small subtraction stops rounding noise from adding a frame to a wait that is a whole
    // number of frames. At 60 steps a second, 0.02 s is 1.2 frames and lasts 2.
    return std::max(1, static_cast<int>(std::ceil(seconds / frame - 1e-9)));
}

}  // namespace

DrumModelRig::DrumModelRig(const DrumModel& model, engine::PhysicsConfig config)
    : model_(model), world_(std::move(config)) {
    const auto& parts = model_.parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const DrumPart& p = parts[i];
        BodyDesc d;
        d.shape = p.shape;
        d.kinematic = p.kinematic;
        d.trigger = p.trigger;
        d.enabled = p.enabledAtStart;
        d.friction = p.material.friction;
        d.restitution = p.material.restitution;
        d.rollingFriction = p.material.rollingFriction;
        const PhysTransform pose = p.inCage ? DrumModel::cagePose(0.0f) * p.pose : p.pose;
        d.position = pose.position;
        d.rotation = pose.rotation;
        // Balls carry their own number here, so kPartUserBase must keep the parts outside
        // 1..kMaxBalls for handle to tell them apart.
        d.user = kPartUserBase + i;
        const BodyId id = world_.addBody(d);
        if (id.isNull()) throw std::logic_error("drum part " + p.name + " could not be built");
        // Same index as in the model's part list, which partBody and frame rely on. Throwing on a
        // failed part, rather than skipping it, keeps the two lists aligned.
        parts_.push_back(id);
        if (p.name.starts_with("recuperaBola")) catchUsers_[d.user] = static_cast<int>(i);
        int paddle = -1;
        for (int k = 0; k < DrumModel::kPaddleCount; ++k)
            if (p.name == DrumModel::paddleName(k)) paddle = k;
        // -1 marks a part that is no paddle; keeping the result spares frame the name comparisons.
        paddleIndex_.push_back(paddle);
    }
    exitTrigger_ = partBody(DrumModel::kExitTrigger);
}

BodyId DrumModelRig::partBody(std::string_view name) const {
    const auto& parts = model_.parts();
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return parts_[i];
    throw std::out_of_range("no drum part " + std::string(name));
}

// Balls without a matching mass get the minimum. Numbers must be distinct and within 1..kMaxBalls:
// a repeated one would take over the map entry, and handle ignores one out of range. Start
// positions count from 0 again on each call.
void DrumModelRig::pour(const std::vector<int>& numbers, const std::vector<float>& masses) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const float mass = i < masses.size() ? masses[i] : DrumModel::kBallMassMin;
        const BodyId id =
            world_.addBody(DrumModel::ballDesc(model_.pourPosition(static_cast<int>(i)), mass,
                                               static_cast<std::uint64_t>(numbers[i])));
        balls_[numbers[i]] = id;
    }
}

void DrumModelRig::frame() {
    const PhysTransform cage = DrumModel::cagePose(cageAngle_);
    const auto& parts = model_.parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const DrumPart& p = parts[i];
        if (!p.kinematic) continue;
        // Kinematic parts with no case below, such as the cage itself, keep their model pose and
        // move only with the cage if they belong to it.
        PhysTransform local = p.pose;
        const int paddle = paddleIndex_[i];
        if (p.name == DrumModel::kLid)
            local = model_.lidPose(lidClosed_);
        else if (p.name == DrumModel::kCap)
            local = model_.capPose(capRaised_);
        else if (p.name == DrumModel::kGate)
            local = model_.gatePose(gateOpen_);
        else if (paddle >= 0)
            local = model_.paddlePose(paddle, paddlesGrown_);
        const PhysTransform pose = p.inCage ? cage * local : local;
        world_.setKinematicTarget(parts_[i], pose.position, pose.rotation);
    }
    world_.step(world_.fixedStep());
    // Events are handled before the listener runs, so it sees stray balls already put back.
    for (const PhysicsEvent& e : world_.takeEvents()) handle(e);
    if (frameListener_) frameListener_();
}

void DrumModelRig::frames(double seconds) {
    // Rounds to the nearest frame, unlike waitFrames, so a wait shorter than half a frame runs
    // none.
    const int n = static_cast<int>(std::lround(seconds / world_.fixedStep()));
    for (int i = 0; i < n; ++i) frame();
}

void DrumModelRig::run(double seconds) { frames(seconds); }

void DrumModelRig::handle(const PhysicsEvent& e) {
    const bool fromExit = e.a == exitTrigger_;
    const bool otherIsBall =
        e.userB >= 1 && e.userB <= static_cast<std::uint64_t>(DrumModel::kMaxBalls);
    if (!otherIsBall) return;
    const int number = static_cast<int>(e.userB);
    // The first ball to enter is the drawn one, and later ones don't replace it: if 7 enters and
    // then 12, only 7 leaving sets left_.
    if (fromExit && exitArmed_) {
        if (e.kind == PhysicsEvent::Kind::TriggerEnter && !entered_)
            entered_ = number;
        else if (e.kind == PhysicsEvent::Kind::TriggerExit && entered_ == number)
            left_ = true;
        return;
    }
    if (e.kind == PhysicsEvent::Kind::TriggerEnter && catchUsers_.contains(e.userA))
        returnStray(number);
}

void DrumModelRig::returnStray(int number) {
    // As the game does it: hold the ball still, put it inside the drum, let it fall.
    const auto it = balls_.find(number);
    // A ball already taken out by settleInBowl is no longer in the map and does not count as an
    // escape.
    if (it == balls_.end()) return;
    ++escapes_;
    world_.setKinematic(it->second, true);
    world_.setTransform(it->second, model_.returnPoint(), {});
    world_.setKinematic(it->second, false);
}

void DrumModelRig::closeLid() {
    const int pause = waitFrames(0.02, world_.fixedStep());
    for (int i = 0; i < 20; ++i) {
        // From 0, 20 steps of 6 degrees reach the closed 120. At 60 steps a second each is held
        // for 2 frames, so closing takes 40.
        lidClosed_ = std::min(-DrumModel::kLidOpenDegrees, lidClosed_ + 6.0f);
        for (int f = 0; f < pause; ++f) frame();
    }
}

// The id stays in parts_ so that the indices still match the model; it no longer names a live
// body.
void DrumModelRig::removeRamp() { world_.removeBody(partBody(DrumModel::kRamp)); }

void DrumModelRig::spin(int turns) {
    const double dt = world_.fixedStep();
    exitArmed_ = false;
    entered_.reset();
    left_ = false;
    world_.setEnabled(partBody(DrumModel::kExitTrigger), false);
    // After a timeout openChute leaves the cover off, so it has to be restored before the cap
    // starts from it.
    world_.setEnabled(partBody(DrumModel::kCover), true);

    // The cap comes back at the cover and rises like a piston, pushing any
    // waiting ball back up; switched on in place it would trap that ball.
    capRaised_ = 0.0f;
    const BodyId cap = partBody(DrumModel::kCap);
    const PhysTransform capStart = DrumModel::cagePose(cageAngle_) * model_.capPose(0.0f);
    // Placed before it is enabled, because after an earlier spin the body was last driven to the
    // raised position.
    world_.setTransform(cap, capStart.position, capStart.rotation);
    world_.setEnabled(cap, true);
    // kPistonRise serves as seconds here: 48 frames at 60 steps a second. Counting from 1 makes
    // the last frame end at exactly 1, so the hole is filled before the cage turns.
    const int rise = static_cast<int>(std::lround(DrumModel::kPistonRise / dt));
    for (int f = 1; f <= rise; ++f) {
        capRaised_ = smoothstep(static_cast<float>(f) / static_cast<float>(rise));
        frame();
    }

    // Paddles start just outside the wall and slide in.
    paddlesGrown_ = 0.0f;
    for (int i = 0; i < DrumModel::kPaddleCount; ++i) {
        const BodyId paddle = partBody(DrumModel::paddleName(i));
        const PhysTransform start = DrumModel::cagePose(cageAngle_) * model_.paddlePose(i, 0.0f);
        world_.setTransform(paddle, start.position, start.rotation);
        world_.setEnabled(paddle, true);
    }
    const double duration = DrumModel::spinDuration(turns);
    const int steps = static_cast<int>(std::ceil(duration / dt - 1e-9));
    // The seal comes on one second after the cap began to rise: at 60 steps a second that is 60 -
    // 48 = 12 frames into the turn.
    const int sealAt = static_cast<int>(std::lround(1.0 / dt) - rise);
    for (int f = 1; f <= steps; ++f) {
        // The last frame may run past the end, so the time is capped and the cage stops at the
        // final angle of the profile.
        const double t = std::min(duration, static_cast<double>(f) * dt);
        cageAngle_ = DrumModel::spinAngle(t, turns);
        // Goes on rising past 1 once the paddles are in place: at 3 s it is 2.
        paddlesGrown_ = static_cast<float>(t / DrumModel::kPaddleGrowTime);
        if (f == sealAt) world_.setEnabled(partBody(DrumModel::kCoverSeal), true);
        frame();
    }
    turningSeconds_ += duration;
    cageAngle_ = 0.0f;  // whole turns: the same pose

    // Stop: paddles and cap off, exit armed.
    for (int i = 0; i < DrumModel::kPaddleCount; ++i)
        world_.setEnabled(partBody(DrumModel::paddleName(i)), false);
    paddlesGrown_ = 0.0f;
    world_.setEnabled(cap, false);
    exitArmed_ = true;
    world_.setEnabled(partBody(DrumModel::kExitTrigger), true);
}

// Waits a second with the cover still closed, then opens it and runs until a ball enters the exit
// or the timeout passes. Without a ball it disarms the exit and returns nothing, leaving the cover
// open until the next spin.
std::optional<int> DrumModelRig::openChute(double timeout) {
    frames(1.0);
    world_.setEnabled(partBody(DrumModel::kCover), false);
    world_.setEnabled(partBody(DrumModel::kCoverSeal), false);
    const double opened = time();
    const int limit = static_cast<int>(std::lround(timeout / world_.fixedStep()));
    for (int f = 0; f < limit && !entered_; ++f) frame();
    if (!entered_) {
        world_.setEnabled(partBody(DrumModel::kExitTrigger), false);
        exitArmed_ = false;
        return std::nullopt;
    }
    // Counts from the opening of the cover, so the initial second is not included.
    lastEntryDelay_ = time() - opened;
    world_.setEnabled(partBody(DrumModel::kCover), true);  // closes behind the ball
    return entered_;
}

// Returns whether the drawn ball left the exit. The limit stuckAfter starts once the opening
// movement is over, and a ball leaving earlier cuts the movement short.
bool DrumModelRig::openGate(double stuckAfter) {
    frames(2.0);
    // 20 turns of 4.5 degrees, one a frame.
    for (int i = 0; i < 20 && !left_; ++i) {
        gateOpen_ = std::min(DrumModel::kGateOpenDegrees, gateOpen_ + 4.5f);
        frame();
    }
    const int limit = static_cast<int>(std::lround(stuckAfter / world_.fixedStep()));
    for (int f = 0; f < limit && !left_; ++f) frame();
    const bool left = left_;
    if (left) world_.setEnabled(partBody(DrumModel::kExitTrigger), false);
    // Disarmed before the gate closes, so a ball crossing during the closing no longer changes the
    // record.
    exitArmed_ = false;
    // Closes from wherever the opening stopped: a gate at 45 degrees needs 10 frames.
    while (gateOpen_ > 0.0f) {
        gateOpen_ = std::max(0.0f, gateOpen_ - 4.5f);
        frame();
    }
    return left;
}

bool DrumModelRig::settleInBowl(int number, double timeout) {
    const auto it = balls_.find(number);
    if (it == balls_.end()) return false;
    const BodyId ball = it->second;
    const int limit = static_cast<int>(std::lround(timeout / world_.fixedStep()));
    int still = 0;
    for (int f = 0; f < limit; ++f) {
        frame();
        const engine::PhysVec3 offset = world_.position(ball) - model_.bowlCentre();
        const bool inBowl =
            std::hypot(offset.x, offset.z) < model_.bowlRimRadius() && offset.y < 1.0f;
        // Ten slow frames in a row are required, since a ball is also briefly slow at the top of a
        // bounce; one faster frame, or one outside the bowl, restarts the count.
        still = inBowl && engine::length(world_.linearVelocity(ball)) < 0.1f ? still + 1 : 0;
        if (still >= 10) {
            // A settled ball leaves both the world and the map, so later counts skip it. On a
            // timeout it stays in both.
            world_.removeBody(ball);
            balls_.erase(it);
            return true;
        }
    }
    return false;
}

std::vector<int> DrumModelRig::ballsOutsideDrum() const {
    std::vector<int> out;
    for (const auto& [number, id] : balls_)
        if (!model_.insideDrum(world_.position(id))) out.push_back(number);
    // Sorting makes the result independent of the map's order.
    std::sort(out.begin(), out.end());
    return out;
}

int DrumModelRig::ballsInNeck() const {
    int n = 0;
    for (const auto& [number, id] : balls_) {
        const engine::PhysVec3 p = world_.position(id);
        // The upper limit, -3.75 + 0.5 = -3.25, is the centre height of a ball touching the cage's
        // bottom pole from inside, so a lower centre means it has sunk into the hole.
        if (std::hypot(p.x, p.z) < DrumModel::kExitRadius &&
            p.y < -DrumModel::kCageRadius + DrumModel::kBallRadius && p.y > model_.coverPlaneY())
            ++n;
    }
    return n;
}

// Empty for a number that was not poured or whose ball has already settled and been removed.
std::optional<BodyId> DrumModelRig::ballBody(int number) const {
    const auto it = balls_.find(number);
    if (it == balls_.end()) return std::nullopt;
    return it->second;
}

}  // namespace tombola::scenes
