#pragma once
// A simulated body: mass, kinematic switch, velocities, drag and one-off
// forces. Its shape is the Collider on the same object. Values set before
// the body joins the world are applied when it does.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/body_id.hpp"

namespace tombola::engine {

class PhysicsWorld;

class RigidBody : public Component {
    TOMBOLA_COMPONENT(RigidBody)
  public:
    explicit RigidBody(float mass = 1.0f) : mass_(mass) {}

    [[nodiscard]] float mass() const { return mass_; }
    void setMass(float m);
    [[nodiscard]] bool isKinematic() const { return kinematic_; }
    void setKinematic(bool k);
    [[nodiscard]] Vec3 velocity() const;
    void setVelocity(Vec3 v);
    [[nodiscard]] Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 v);
    [[nodiscard]] float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    [[nodiscard]] float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float d);
    // A force that acts for one physics step.
    void addForce(Vec3 f);
    // A change of momentum at once.
    void addImpulse(Vec3 j);

    [[nodiscard]] bool wantsUpdate() const override { return false; }

    // Set by the scene's physics when the body joins the world.
    void attachTo(PhysicsWorld* world, BodyId id);
    [[nodiscard]] BodyId body() const { return id_; }

  private:
    PhysicsWorld* world_ = nullptr;
    BodyId id_{};
    float mass_;
    bool kinematic_ = false;
    float angularDrag_ = 0.05f;
    float linearDrag_ = 0.0f;
    Vec3 pendingVelocity_{};
    Vec3 pendingAngular_{};
    Vec3 pendingForce_{};
    Vec3 pendingImpulse_{};
};

}  // namespace tombola::engine
