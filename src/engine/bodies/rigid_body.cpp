/*
 * Holds a body's settings on the component and passes them to the physics world once there is one.
 * Until attachTo, setters only store and forces add up; attachTo then sends the stored state, and
 * later calls go straight through.
 */
#include "engine/bodies/rigid_body.hpp"

#include "engine/physics/physics_world.hpp"

namespace tombola::engine {

namespace {
PhysVec3 toPhys(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 fromPhys(PhysVec3 v) { return {v.x, v.y, v.z}; }
}  // namespace

void RigidBody::attachTo(PhysicsWorld* world, BodyId id) {
    world_ = world;
    id_ = id;
    if (!world_) return;
    world_->setKinematic(id_, kinematic_);
    world_->setMass(id_, mass_);
    world_->setAngularDamping(id_, angularDrag_);
    world_->setLinearDamping(id_, linearDrag_);
    world_->setLinearVelocity(id_, toPhys(pendingVelocity_));
    world_->setAngularVelocity(id_, toPhys(pendingAngular_));
    if (pendingForce_ != Vec3{}) world_->addForce(id_, toPhys(pendingForce_));
    if (pendingImpulse_ != Vec3{}) world_->addImpulse(id_, toPhys(pendingImpulse_));
    // Cleared because attachTo runs again when the body is remade, and a one-off push must not act
    // twice.
    pendingForce_ = pendingImpulse_ = {};
}

void RigidBody::setMass(float m) {
    mass_ = m;
    if (world_) world_->setMass(id_, m);
}

void RigidBody::setKinematic(bool k) {
    kinematic_ = k;
    if (world_) world_->setKinematic(id_, k);
}

Vec3 RigidBody::velocity() const {
    return world_ ? fromPhys(world_->linearVelocity(id_)) : pendingVelocity_;
}

void RigidBody::setVelocity(Vec3 v) {
    // Stored even while attached, since attachTo sends it again. It is the last velocity set, not
    // the simulated one, so ScenePhysics::sync puts the real motion back after remaking a body.
    pendingVelocity_ = v;
    if (world_) world_->setLinearVelocity(id_, toPhys(v));
}

Vec3 RigidBody::angularVelocity() const {
    return world_ ? fromPhys(world_->angularVelocity(id_)) : pendingAngular_;
}

void RigidBody::setAngularVelocity(Vec3 v) {
    pendingAngular_ = v;
    if (world_) world_->setAngularVelocity(id_, toPhys(v));
}

void RigidBody::setAngularDrag(float d) {
    angularDrag_ = d;
    if (world_) world_->setAngularDamping(id_, d);
}

void RigidBody::setLinearDrag(float d) {
    linearDrag_ = d;
    if (world_) world_->setLinearDamping(id_, d);
}

void RigidBody::addForce(Vec3 f) {
    if (world_)
        world_->addForce(id_, toPhys(f));
    else
        pendingForce_ += f;
}

void RigidBody::addImpulse(Vec3 j) {
    if (world_)
        world_->addImpulse(id_, toPhys(j));
    else
        pendingImpulse_ += j;
}

}  // namespace tombola::engine
