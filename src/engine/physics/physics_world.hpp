#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "body_desc.hpp"
#include "body_id.hpp"
#include "phys_math.hpp"
#include "physics_event.hpp"
#include "ray_hit.hpp"

namespace tombola::engine {

struct PhysicsConfig {
    PhysVec3 gravity{0.0f, -9.81f, 0.0f};
    double fixedStep = 1.0 / 60.0;
    int maxStepsPerCall = 8;  // game time beyond this many steps in one call is dropped
    int solverIterations = 10;
    // Where the one-line warnings go; stderr when empty.
    std::function<void(std::string_view)> log;
};

// A rigid-body world on a fixed time step. Bodies are addressed by BodyId;
// every operation on a stale or null id does nothing and reports false (or a
// default value). Events of each fixed step are queued until takeEvents().
class PhysicsWorld {
  public:
    explicit PhysicsWorld(PhysicsConfig config = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    BodyId addBody(const BodyDesc& desc);  // null id if the description is unusable
    bool removeBody(BodyId id);
    bool contains(BodyId id) const;
    std::size_t bodyCount() const;

    // Placement. setTransform teleports: bodies it overlaps get no push velocity.
    bool setTransform(BodyId id, PhysVec3 position, PhysQuat rotation);
    PhysTransform transform(BodyId id) const;
    PhysVec3 position(BodyId id) const;
    PhysQuat rotation(BodyId id) const;
    // A kinematic body reaches this pose over the fixed steps of the next step()
    // call that runs any, moving smoothly so the bodies it pushes get real
    // velocities. On a non-kinematic body it is a teleport.
    bool setKinematicTarget(BodyId id, PhysVec3 position, PhysQuat rotation);

    bool setKinematic(BodyId id, bool kinematic);
    bool isKinematic(BodyId id) const;
    bool isTrigger(BodyId id) const;

    bool setLinearVelocity(BodyId id, PhysVec3 velocity);
    PhysVec3 linearVelocity(BodyId id) const;
    bool setAngularVelocity(BodyId id, PhysVec3 velocity);
    PhysVec3 angularVelocity(BodyId id) const;
    bool setLinearDamping(BodyId id, float damping);
    bool setAngularDamping(BodyId id, float damping);  // the "angular drag"
    float angularDamping(BodyId id) const;
    bool setMass(BodyId id, float mass);  // 0 turns a dynamic body static
    float mass(BodyId id) const;          // the body's dynamic mass, also while kinematic

    bool addForce(BodyId id, PhysVec3 force);      // acts during exactly one fixed step
    bool addImpulse(BodyId id, PhysVec3 impulse);  // changes the velocity at once

    // A disabled body takes no part in the world: no collisions, no trigger
    // events, no ray hits. Enabling puts it back where its transform says.
    bool setEnabled(BodyId id, bool enabled);
    bool isEnabled(BodyId id) const;

    std::uint64_t user(BodyId id) const;

    // Advances game time by dt and runs the fixed steps now due; returns how many ran.
    int step(double dt);
    std::vector<PhysicsEvent> takeEvents();

    // Closest non-trigger body along dir (normalised here) within maxDistance.
    std::optional<RayHit> raycast(PhysVec3 from, PhysVec3 dir, float maxDistance) const;

    // Whether the world is at rest: for a run of steps no dynamic body moved
    // faster than a crawl, or (a settled heap) for a few seconds none moved
    // or turned by anything that shows; no kinematic one moved, and nothing
    // was done to the world since (see RestWatch). Stepping such a world
    // shows nothing.
    bool atRest() const;
    // The fastest dynamic body's speed (m/s) and spin (rad/s) in the last step.
    float fastestSpeed() const;
    float fastestSpin() const;

    double time() const;              // game time simulated so far, in whole fixed steps
    std::uint64_t stepCount() const;  // fixed steps run so far
    double fixedStep() const;
    void setGravity(PhysVec3 gravity);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tombola::engine
