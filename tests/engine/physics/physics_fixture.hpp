/*
 * Gives physics tests a world to step and a record of what happened in it. Helpers add bodies
 * tagged with a user number, simulate() steps the world and moves its events into the recorder,
 * and tests then count events by those numbers. Bodies that must be told apart therefore need
 * different numbers.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "physics/physics_world.hpp"

namespace tombola::engine::testing {

// Keeps every event the world hands out, in order, for later questions.
class EventRecorder {
  public:
    void record(std::vector<PhysicsEvent> batch) {
        events_.insert(events_.end(), batch.begin(), batch.end());
    }
    const std::vector<PhysicsEvent>& events() const { return events_; }
    void clear() { events_.clear(); }

    int count(PhysicsEvent::Kind kind, std::uint64_t a, std::uint64_t b) const {
        return static_cast<int>(
            std::count_if(events_.begin(), events_.end(), [&](const PhysicsEvent& e) {
                // A collision has no fixed order of bodies, so count(CollisionEnter, 1, 2) also
                // matches an event with userA 2 and userB 1. For other kinds a must be userA.
                return e.kind == kind && ((e.userA == a && e.userB == b) ||
                                          (kind == PhysicsEvent::Kind::CollisionEnter &&
                                           e.userA == b && e.userB == a));
            }));
    }
    int count(PhysicsEvent::Kind kind) const {
        return static_cast<int>(std::count_if(
            events_.begin(), events_.end(), [&](const PhysicsEvent& e) { return e.kind == kind; }));
    }

  private:
    std::vector<PhysicsEvent> events_;
};

class PhysicsFixture : public ::testing::Test {
  protected:
    static constexpr double kStep = 1.0 / 60.0;

    PhysicsWorld& world() { return *world_; }

    // Advances simulated time in fixed steps, recording the events of each.
    void simulate(double seconds) {
        // Rounds, so a quotient of 29.999 still gives 30 steps. Less than half a step gives none.
        const auto steps = static_cast<long>(std::lround(seconds / kStep));
        for (long i = 0; i < steps; ++i) {
            world_->step(kStep);
            recorder.record(world_->takeEvents());
        }
    }

    // Replaces the world and everything in it, so BodyIds obtained earlier no longer apply. Any
    // log callback in the given config is overwritten; recorded events and log lines are kept.
    void rebuild(PhysicsConfig config) {
        config.log = [this](std::string_view line) { logged.emplace_back(line); };
        world_ = std::make_unique<PhysicsWorld>(std::move(config));
    }

    BodyId addGround(std::uint64_t user = 1, float top = 0.0f) {
        BodyDesc d;
        d.shape = ShapeDesc::box({20.0f, 0.5f, 20.0f});
        // The box is 0.5 high either side of its centre, so its surface lies exactly at top.
        d.position = {0.0f, top - 0.5f, 0.0f};
        d.user = user;
        return world_->addBody(d);
    }

    BodyId addBall(PhysVec3 at, std::uint64_t user, float mass = 1.0f, float radius = 0.5f) {
        BodyDesc d;
        d.shape = ShapeDesc::sphere(radius);
        d.mass = mass;
        d.position = at;
        d.user = user;
        return world_->addBody(d);
    }

    BodyId addTrigger(ShapeDesc shape, PhysVec3 at, std::uint64_t user) {
        BodyDesc d;
        d.shape = std::move(shape);
        d.trigger = true;
        d.position = at;
        d.user = user;
        return world_->addBody(d);
    }

    BodyId addKinematicBox(PhysVec3 at, PhysVec3 half, std::uint64_t user) {
        BodyDesc d;
        d.shape = ShapeDesc::box(half);
        d.kinematic = true;
        d.position = at;
        d.user = user;
        return world_->addBody(d);
    }

    EventRecorder recorder;
    std::vector<std::string> logged;

  private:
    // Declared after logged, so the world is created after the list its callback writes to and
    // destroyed before it.
    std::unique_ptr<PhysicsWorld> world_ = [this] {
        PhysicsConfig config;
        config.log = [this](std::string_view line) { logged.emplace_back(line); };
        return std::make_unique<PhysicsWorld>(std::move(config));
    }();
};

}  // namespace tombola::engine::testing
