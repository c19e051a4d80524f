/*
 * Runs a Bullet dynamics world behind generation-checked handles and advances it in fixed steps.
 * step() banks the time it is given and turns it into whole steps; each one moves kinematic bodies
 * towards their targets, applies stored forces, lets Bullet simulate, then turns contacts into
 * events and feeds the rest watch. A body's record sits in a slot, and its Bullet object points
 * back to that record, which is how contacts and ray hits find their handle. Changes of mass or
 * motion type go through applyMotionType(), which keeps Bullet's flags, inertia and filter groups
 * in agreement with the record.
 */
#include "physics_world.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "bullet_convert.hpp"
#include "bullet_shape.hpp"
#include "contact_tracker.hpp"
#include "rest_watch.hpp"

namespace tombola::engine {

namespace {

// Collision groups. Static bodies only meet dynamic ones; triggers notice
// dynamic and kinematic bodies but never static geometry or each other.
constexpr int kDynamicGroup = 1 << 0;
constexpr int kStaticGroup = 1 << 1;
constexpr int kKinematicGroup = 1 << 2;
constexpr int kTriggerGroup = 1 << 3;

// Bullet pairs two objects only when each one's mask holds the other's group, so the masks must
// agree in both directions: taking kTriggerGroup out of this one alone would stop triggers from
// noticing dynamic bodies.
constexpr int kDynamicMask = kDynamicGroup | kStaticGroup | kKinematicGroup | kTriggerGroup;
constexpr int kStaticMask = kDynamicGroup;
constexpr int kKinematicMask = kDynamicGroup | kTriggerGroup;
constexpr int kTriggerMask = kDynamicGroup | kKinematicGroup;
// A ray travels as a dynamic probe that ignores triggers.
constexpr int kRayMask = kDynamicGroup | kStaticGroup | kKinematicGroup;

// What the world keeps for one body. It lives on the heap because Bullet's user pointer refers to
// it, while the slots themselves may move when their vector grows.
struct BodyRecord {
    BodyId id{};
    std::uint64_t user = 0;
    std::unique_ptr<BulletShape> shape;
    // Declared after shape so that it is destroyed first, since the Bullet object points at that
    // shape.
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody unless a trigger
    btRigidBody* rigid = nullptr;
    float mass = 0.0f;  // dynamic mass, remembered while kinematic
    bool kinematic = false;
    bool trigger = false;
    bool enabled = true;
    bool inWorld = false;
    // Sum of the forces added since the last fixed step; the next one uses it up.
    btVector3 pendingForce{0, 0, 0};
    bool hasTarget = false;
    btTransform target = btTransform::getIdentity();
    // Where a dynamic body lay at the start of the rest watch's window.
    bool hasWindowPose = false;
    btTransform windowPose = btTransform::getIdentity();

    // A kinematic body of mass 0 is not static; it becomes so once its kinematic flag is cleared.
    bool isStatic() const { return !trigger && !kinematic && mass <= 0.0f; }
    int group() const {
        if (trigger) return kTriggerGroup;
        if (kinematic) return kKinematicGroup;
        return isStatic() ? kStaticGroup : kDynamicGroup;
    }
    int mask() const {
        if (trigger) return kTriggerMask;
        if (kinematic) return kKinematicMask;
        return isStatic() ? kStaticMask : kDynamicMask;
    }
};

// One entry of the handle table, reused after its body is removed. The generation starts at 1
// because 0 marks a null handle.
struct Slot {
    std::unique_ptr<BodyRecord> body;
    std::uint32_t generation = 1;
};

btTransform interpolate(const btTransform& from, const btTransform& to, btScalar t) {
    btTransform out;
    out.setOrigin(from.getOrigin().lerp(to.getOrigin(), t));
    btQuaternion q0 = from.getRotation();
    btQuaternion q1 = to.getRotation();
    // q and -q are the same rotation, but a negative dot product means the slerp would travel the
    // long arc between them.
    if (q0.dot(q1) < 0) q1 = -q1;  // take the short way round
    out.setRotation(q0.slerp(q1, t));
    return out;
}

}  // namespace

struct PhysicsWorld::Impl {
    PhysicsConfig config;
    btDefaultCollisionConfiguration collisionConfig;
    btCollisionDispatcher dispatcher{&collisionConfig};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps pointers to the four objects above, so it has to be built after them and
    // destroyed before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &collisionConfig};

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t liveBodies = 0;
    ContactTracker tracker;
    std::vector<PhysicsEvent> events;
    // Time received but not yet simulated; step() leaves less than about one fixed step in it.
    double accumulator = 0.0;
    std::uint64_t steps = 0;
    RestWatch rest;
    bool overrunLogged = false;

    explicit Impl(PhysicsConfig c) : config(std::move(c)) {
        world.setGravity(bullet::toBt(config.gravity));
        world.getSolverInfo().m_numIterations = std::max(1, config.solverIterations);
    }

    ~Impl() {
        // The slots are destroyed before the world, so the bodies must leave it here or it would
        // be left with pointers to freed objects.
        for (Slot& slot : slots)
            if (slot.body) detach(*slot.body);
    }

    void log(std::string_view line) const {
        if (config.log)
            config.log(line);
        else
            std::fprintf(stderr, "physics: %.*s\n", static_cast<int>(line.size()), line.data());
    }

    // Yields null for a null handle, an index out of range or a generation that no longer matches,
    // so the public calls treat a stale handle as an unknown body.
    BodyRecord* find(BodyId id) const {
        if (id.isNull() || id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.body.get() : nullptr;
    }

    BodyRecord* recordOf(const btCollisionObject* object) const {
        return static_cast<BodyRecord*>(object->getUserPointer());
    }

    void attach(BodyRecord& r) {
        // Attaching twice does nothing, and a disabled body stays out until setEnabled() turns it
        // on.
        if (r.inWorld || !r.enabled) return;
        if (r.rigid)
            world.addRigidBody(r.rigid, r.group(), r.mask());
        else
            world.addCollisionObject(r.object.get(), r.group(), r.mask());
        r.inWorld = true;
    }

    void detach(BodyRecord& r) {
        if (!r.inWorld) return;
        if (r.rigid)
            world.removeRigidBody(r.rigid);
        else
            world.removeCollisionObject(r.object.get());
        r.inWorld = false;
    }

    // Brings Bullet's mass, flags and filter groups in line with the record.
    // The body leaves and re-enters the world so the broadphase sees its new group.
    void applyMotionType(BodyRecord& r) {
        // A trigger has no rigid body, and its group, flags and activation do not change after
        // addBody().
        if (!r.rigid) return;
        const bool wasInWorld = r.inWorld;
        detach(r);
        btRigidBody& body = *r.rigid;
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        // A kinematic body gets mass 0 in Bullet, while r.mass keeps the real value for a later
        // switch back to dynamic.
        if (r.kinematic || r.isStatic()) {
            body.setMassProps(0, btVector3(0, 0, 0));
            flags |= r.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                 : btCollisionObject::CF_STATIC_OBJECT;
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            // The public calls refuse to make a concave shape dynamic, so no triangle mesh is
            // asked for its inertia here.
            r.shape->root()->calculateLocalInertia(r.mass, inertia);
            body.setMassProps(r.mass, inertia);
        }
        // setMassProps() edits the static flag itself, so the flags worked out above are written
        // after it.
        body.setCollisionFlags(flags);
        body.updateInertiaTensor();
        // Sleeping bodies would not notice a boundary switched off beneath them.
        body.forceActivationState(r.isStatic() ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        // With both poses equal, Bullet cannot read an earlier move as velocity in the next step.
        body.setInterpolationWorldTransform(body.getWorldTransform());
        r.hasTarget = false;
        // Re-adding also makes Bullet work out the gravity force again from the new mass. The
        // tracker is not told, so a pair that is still touching in the next step raises no second
        // enter event.
        if (wasInWorld) attach(r);
    }

    void placeAt(BodyRecord& r, const btTransform& t) {
        r.object->setWorldTransform(t);
        // The interpolation pose moves along, so a teleport is not taken for a fast push by a
        // kinematic body.
        r.object->setInterpolationWorldTransform(t);
        if (r.rigid) {
            r.rigid->setCenterOfMassTransform(t);
            r.rigid->setInterpolationWorldTransform(t);
        }
        // Rays look bodies up by their bounding boxes, so the box is refreshed now instead of at
        // the next step. A body outside the world has no box to refresh.
        if (r.inWorld) world.updateSingleAabb(r.object.get());
    }

    template <typename F>
    void forEachBody(F&& f) {
        for (Slot& slot : slots)
            if (slot.body) f(*slot.body);
    }

    void runFixedStep(int stepIndex, int stepCount, const std::vector<btTransform>& starts) {
        // For three steps this gives 1/3, 2/3 and 1, so the last step lands on the target.
        const btScalar fraction =
            static_cast<btScalar>(stepIndex + 1) / static_cast<btScalar>(stepCount);
        std::size_t i = 0;
        bool kinematicMoved = false;
        forEachBody([&](BodyRecord& r) {
            // Counts occupied slots in the order step() used to fill starts. With slots 0 and 2
            // occupied, the body in slot 2 reads starts[1]. Adding or removing bodies between the
            // two walks would break the match.
            const std::size_t slotIndex = i++;
            if (r.hasTarget && r.kinematic && r.rigid) {
                kinematicMoved = kinematicMoved || !(r.target == starts[slotIndex]);
                // Only the world pose moves; Bullet derives the push velocity from
                // the previous (interpolation) pose when it saves kinematic state.
                r.rigid->setWorldTransform(interpolate(starts[slotIndex], r.target, fraction));
            }
            // A force acts during one fixed step only: if a call runs three, the first one uses
            // it. Forces stored on static or kinematic bodies are cleared below without effect.
            if (r.rigid && !r.kinematic && !r.isStatic() && !r.pendingForce.isZero()) {
                r.rigid->applyCentralForce(r.pendingForce);
            }
            r.pendingForce.setZero();
        });

        // Zero substeps makes Bullet advance by exactly the time given, in one step, without its
        // own accumulator or interpolation.
        world.stepSimulation(static_cast<btScalar>(config.fixedStep), 0,
                             static_cast<btScalar>(config.fixedStep));
        // Counted before the events are collected, so those of the first step carry step number 1.
        ++steps;
        collectEvents();
        btScalar speed = 0, spin = 0;
        forEachBody([&](BodyRecord& r) {
            if (!moves(r)) return;
            speed = std::max(speed, r.rigid->getLinearVelocity().length());
            spin = std::max(spin, r.rigid->getAngularVelocity().length());
        });
        rest.stepped(speed, spin, kinematicMoved);
        if (rest.windowDue()) {
            // These measure the net change since the window began, not the path: a ball that
            // shivers on the spot scores near zero here even while its speed does not.
            btScalar move = 0, turn = 0;
            forEachBody([&](BodyRecord& r) {
                if (!moves(r)) return;
                if (!r.hasWindowPose) {
                    // Not in the world when the window began: not settled.
                    move = std::numeric_limits<btScalar>::infinity();
                    return;
                }
                const btTransform& now = r.object->getWorldTransform();
                move = std::max(move, now.getOrigin().distance(r.windowPose.getOrigin()));
                turn =
                    std::max(turn, now.getRotation().angleShortestPath(r.windowPose.getRotation()));
            });
            rest.windowClosed(move, turn);
        }
        if (rest.wantsPoses()) {
            forEachBody([&](BodyRecord& r) {
                // Written for each body, so one that has been disabled or made kinematic loses its
                // old pose instead of being compared with it later.
                r.hasWindowPose = moves(r);
                if (r.hasWindowPose) r.windowPose = r.object->getWorldTransform();
            });
            rest.posesTaken();
        }
    }

    // A dynamic body in the world: what the rest watch follows.
    static bool moves(const BodyRecord& r) {
        return r.rigid && r.inWorld && !r.kinematic && !r.isStatic();
    }

    void collectEvents() {
        std::vector<TouchPair> touching;
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            const int points = manifold->getNumContacts();
            // Bullet keeps a manifold while two bounding boxes overlap, so one without points
            // means near but not touching.
            if (points == 0) continue;
            BodyRecord* ra = recordOf(manifold->getBody0());
            BodyRecord* rb = recordOf(manifold->getBody1());
            if (!ra || !rb || ra == rb) continue;
            if (ra->trigger || rb->trigger) {
                // A trigger is entered on real overlap, not on the near-contact
                // points Bullet keeps within its breaking threshold.
                bool overlap = false;
                for (int p = 0; p < points && !overlap; ++p)
                    overlap = manifold->getContactPoint(p).getDistance() < 0;
                if (!overlap) continue;
                // The masks keep triggers from meeting each other, so exactly one of the two is a
                // trigger, and it goes first.
                if (ra->trigger)
                    touching.push_back({ra->id, rb->id, true});
                else
                    touching.push_back({rb->id, ra->id, true});
            } else {
                // Bullet may report a pair either way round. A fixed order keeps the tracker from
                // taking (2, 5) and (5, 2) for different pairs.
                if (rb->id < ra->id) std::swap(ra, rb);
                touching.push_back({ra->id, rb->id, false});
            }
        }
        const ContactTracker::Changes changes = tracker.update(std::move(touching));
        // Exits are queued before enters, so a body that passes from one trigger to another within
        // a step is reported leaving first.
        for (const TouchPair& p : changes.left) push(PhysicsEvent::Kind::TriggerExit, p);
        for (const TouchPair& p : changes.entered)
            push(p.trigger ? PhysicsEvent::Kind::TriggerEnter : PhysicsEvent::Kind::CollisionEnter,
                 p);
    }

    void push(PhysicsEvent::Kind kind, const TouchPair& p) {
        const BodyRecord* a = find(p.a);
        const BodyRecord* b = find(p.b);
        if (!a || !b) return;
        events.push_back({kind, p.a, p.b, a->user, b->user, steps});
    }
};

PhysicsWorld::PhysicsWorld(PhysicsConfig config)
    : impl_(std::make_unique<Impl>(std::move(config))) {}

PhysicsWorld::~PhysicsWorld() = default;

// Both refusals come before a slot is taken, so a refused body uses up no handle and the caller
// gets a null one.
BodyId PhysicsWorld::addBody(const BodyDesc& desc) {
    auto shape = std::make_unique<BulletShape>(desc.shape);
    if (!shape->valid()) {
        impl_->log("body refused: its shape description is empty or malformed");
        return {};
    }
    const bool dynamic = !desc.trigger && !desc.kinematic && desc.mass > 0.0f;
    if (dynamic && shape->concave()) {
        impl_->log(
            "body refused: a triangle mesh cannot be a dynamic body (make it static or kinematic)");
        return {};
    }

    std::uint32_t index;
    if (!impl_->freeSlots.empty()) {
        // The slot freed last is reused first; its generation was already raised when its body was
        // removed.
        index = impl_->freeSlots.back();
        impl_->freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(impl_->slots.size());
        impl_->slots.emplace_back();
    }
    Slot& slot = impl_->slots[index];
    slot.body = std::make_unique<BodyRecord>();
    BodyRecord& r = *slot.body;
    r.id = {index, slot.generation};
    r.user = desc.user;
    // A negative or NaN mass becomes 0, which makes the body static unless it is kinematic or a
    // trigger.
    r.mass = std::max(0.0f, desc.mass);
    // If both flags are set, trigger wins.
    r.kinematic = desc.kinematic && !desc.trigger;
    r.trigger = desc.trigger;
    r.enabled = desc.enabled;

    const btTransform start = bullet::toBt(desc.position, desc.rotation);
    if (r.trigger) {
        r.object = std::make_unique<btCollisionObject>();
        r.object->setCollisionShape(shape->root());
        r.object->setCollisionFlags(r.object->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        r.object->setWorldTransform(start);
        r.object->setInterpolationWorldTransform(start);
        r.object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Built with mass 0, which applyMotionType() replaces, and without a motion state: poses
        // are read from the object itself.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape->root());
        info.m_startWorldTransform = start;
        info.m_friction = desc.friction;
        info.m_restitution = desc.restitution;
        info.m_rollingFriction = desc.rollingFriction;
        info.m_linearDamping = desc.linearDamping;
        info.m_angularDamping = desc.angularDamping;
        auto body = std::make_unique<btRigidBody>(info);
        r.rigid = body.get();
        r.object = std::move(body);
    }
    r.object->setUserPointer(&r);
    // Must come before applyMotionType(), which reads the shape for its inertia. The move leaves
    // the root at the address Bullet already holds.
    r.shape = std::move(shape);
    impl_->applyMotionType(r);  // sets mass, flags, activation
    // Bullet computes the gravity force from the mass when a body is added, so the mass has to be
    // set by now.
    impl_->attach(r);
    ++impl_->liveBodies;
    impl_->rest.disturb();
    return r.id;
}

bool PhysicsWorld::removeBody(BodyId id) {
    BodyRecord* r = impl_->find(id);
    if (!r) return false;
    // Bullet holds raw pointers to the object, so it must leave the world before the record is
    // destroyed.
    impl_->detach(*r);
    impl_->tracker.forget(id);
    impl_->rest.disturb();
    // Queued events that name the body would point callers at a body that is gone.
    std::erase_if(impl_->events, [id](const PhysicsEvent& e) { return e.a == id || e.b == id; });
    Slot& slot = impl_->slots[id.index];
    slot.body.reset();
    // Old handles stop matching from here: after {3, 1} is removed, the next body in that slot is
    // {3, 2}. The wrap goes to 1 because 0 would make a null handle.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    impl_->freeSlots.push_back(id.index);
    --impl_->liveBodies;
    return true;
}

bool PhysicsWorld::contains(BodyId id) const { return impl_->find(id) != nullptr; }
std::size_t PhysicsWorld::bodyCount() const { return impl_->liveBodies; }

bool PhysicsWorld::setTransform(BodyId id, PhysVec3 position, PhysQuat rotation) {
    BodyRecord* r = impl_->find(id);
    if (!r) return false;
    // Drops a pending target, or the next step would pull the body away from where it was just
    // put.
    r->hasTarget = false;
    impl_->placeAt(*r, bullet::toBt(position, rotation));
    impl_->rest.disturb();
    return true;
}

PhysTransform PhysicsWorld::transform(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    if (!r) return {};
    return bullet::fromBt(r->object->getWorldTransform());
}

PhysVec3 PhysicsWorld::position(BodyId id) const { return transform(id).position; }
PhysQuat PhysicsWorld::rotation(BodyId id) const { return transform(id).rotation; }

bool PhysicsWorld::setKinematicTarget(BodyId id, PhysVec3 position, PhysQuat rotation) {
    BodyRecord* r = impl_->find(id);
    if (!r) return false;
    const btTransform t = bullet::toBt(position, rotation);
    // Only an enabled kinematic body can be swept to a target; any other is placed there at once,
    // and the call still returns true.
    if (!r->kinematic || !r->rigid || !r->inWorld) {
        impl_->placeAt(*r, t);
        impl_->rest.disturb();
        return true;
    }
    // A target where the body already stands moves nothing.
    if (!(t == r->object->getWorldTransform())) impl_->rest.disturb();
    // A later call before the next step replaces this target. It is kept through calls to step()
    // that are too short to run a step.
    r->target = t;
    r->hasTarget = true;
    return true;
}

bool PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    BodyRecord* r = impl_->find(id);
    if (!r || r->trigger) return false;
    if (r->kinematic == kinematic) return true;
    // A mesh with mass 0 may still be switched, because it then becomes static.
    if (!kinematic && r->mass > 0.0f && r->shape->concave()) {
        impl_->log("kinematic switch refused: a triangle mesh cannot become a dynamic body");
        return false;
    }
    r->kinematic = kinematic;
    impl_->applyMotionType(*r);
    impl_->rest.disturb();
    return true;
}

bool PhysicsWorld::isKinematic(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r && r->kinematic;
}

bool PhysicsWorld::isTrigger(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r && r->trigger;
}

bool PhysicsWorld::setLinearVelocity(BodyId id, PhysVec3 velocity) {
    BodyRecord* r = impl_->find(id);
    if (!r || !r->rigid || r->kinematic || r->isStatic()) return false;
    r->rigid->setLinearVelocity(bullet::toBt(velocity));
    impl_->rest.disturb();
    return true;
}

PhysVec3 PhysicsWorld::linearVelocity(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r && r->rigid ? bullet::fromBt(r->rigid->getLinearVelocity()) : PhysVec3{};
}

bool PhysicsWorld::setAngularVelocity(BodyId id, PhysVec3 velocity) {
    BodyRecord* r = impl_->find(id);
    if (!r || !r->rigid || r->kinematic || r->isStatic()) return false;
    r->rigid->setAngularVelocity(bullet::toBt(velocity));
    impl_->rest.disturb();
    return true;
}

PhysVec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r && r->rigid ? bullet::fromBt(r->rigid->getAngularVelocity()) : PhysVec3{};
}

bool PhysicsWorld::setLinearDamping(BodyId id, float damping) {
    BodyRecord* r = impl_->find(id);
    if (!r || !r->rigid) return false;
    // Bullet sets both dampings in one call, so the other one is read back and passed on
    // unchanged.
    r->rigid->setDamping(damping, r->rigid->getAngularDamping());
    return true;
}

bool PhysicsWorld::setAngularDamping(BodyId id, float damping) {
    BodyRecord* r = impl_->find(id);
    if (!r || !r->rigid) return false;
    r->rigid->setDamping(r->rigid->getLinearDamping(), damping);
    return true;
}

float PhysicsWorld::angularDamping(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r && r->rigid ? r->rigid->getAngularDamping() : 0.0f;
}

bool PhysicsWorld::setMass(BodyId id, float mass) {
    BodyRecord* r = impl_->find(id);
    // The negated comparison refuses NaN as well as negative masses.
    if (!r || !r->rigid || !(mass >= 0.0f)) return false;
    // A kinematic mesh may store a mass, since it has no effect until setKinematic() tries to make
    // the body dynamic, and that is refused.
    if (mass > 0.0f && !r->kinematic && r->shape->concave()) {
        impl_->log("mass refused: a triangle mesh cannot become a dynamic body");
        return false;
    }
    // Going from 0 to a positive mass turns a static body dynamic, and the reverse makes it
    // static, unless it is kinematic.
    r->mass = mass;
    impl_->applyMotionType(*r);
    impl_->rest.disturb();
    return true;
}

float PhysicsWorld::mass(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r ? r->mass : 0.0f;
}

bool PhysicsWorld::addForce(BodyId id, PhysVec3 force) {
    BodyRecord* r = impl_->find(id);
    if (!r || !r->rigid) return false;
    r->pendingForce += bullet::toBt(force);
    if (!r->pendingForce.isZero()) impl_->rest.disturb();
    return true;
}

bool PhysicsWorld::addImpulse(BodyId id, PhysVec3 impulse) {
    BodyRecord* r = impl_->find(id);
    if (!r || !r->rigid || r->kinematic || r->isStatic()) return false;
    // Changes the velocity at once, unlike addForce(), which waits for the next fixed step.
    r->rigid->applyCentralImpulse(bullet::toBt(impulse));
    impl_->rest.disturb();
    return true;
}

bool PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    BodyRecord* r = impl_->find(id);
    if (!r) return false;
    if (r->enabled == enabled) return true;
    r->enabled = enabled;
    impl_->rest.disturb();
    if (enabled) {
        // Evens out the two poses before re-entry, so nothing that happened while the body was out
        // is read as movement.
        impl_->placeAt(*r, r->object->getWorldTransform());
        impl_->attach(*r);
    } else {
        impl_->detach(*r);
        // Forgotten pairs count as new, so enabling the body again where it still touches
        // something raises a fresh enter event.
        impl_->tracker.forget(id);
        r->hasTarget = false;
    }
    return true;
}

bool PhysicsWorld::isEnabled(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r && r->enabled;
}

std::uint64_t PhysicsWorld::user(BodyId id) const {
    const BodyRecord* r = impl_->find(id);
    return r ? r->user : 0;
}

int PhysicsWorld::step(double dt) {
    // Refuses NaN too, which would otherwise stay in the accumulator for good.
    if (!(dt > 0.0)) return 0;
    const double fixed = impl_->config.fixedStep;
    impl_->accumulator += dt;
    // The small tolerance keeps dt == fixedStep from losing a step to rounding.
    auto due = static_cast<long long>(std::floor(impl_->accumulator / fixed + 1e-9));
    // With a fixed step of 0.02, a dt of 0.05 gives two steps and leaves 0.01. The tolerance above
    // can round up, so the remainder is held at 0 or more.
    impl_->accumulator = std::max(0.0, impl_->accumulator - static_cast<double>(due) * fixed);
    const int cap = std::max(1, impl_->config.maxStepsPerCall);
    // The full amount has already been taken from the accumulator, so the excess is lost, not
    // postponed: ten steps due with a cap of four drops six.
    if (due > cap) {
        if (!impl_->overrunLogged) {
            impl_->overrunLogged = true;
            impl_->log("falling behind: game time beyond " + std::to_string(cap) +
                       " steps in one call is dropped (reported once)");
        }
        due = cap;
    }
    // Targets and forces stay stored for the next call that runs a step.
    if (due == 0) return 0;

    // Kinematic targets are spread over the steps of this call.
    std::vector<btTransform> starts;
    starts.reserve(impl_->slots.size());
    impl_->forEachBody([&](BodyRecord& r) { starts.push_back(r.object->getWorldTransform()); });

    const int count = static_cast<int>(due);
    for (int i = 0; i < count; ++i) impl_->runFixedStep(i, count, starts);
    // Without a target the body keeps its place, so Bullet derives no push velocity from it in the
    // next call.
    impl_->forEachBody([](BodyRecord& r) { r.hasTarget = false; });
    return count;
}

std::vector<PhysicsEvent> PhysicsWorld::takeEvents() {
    std::vector<PhysicsEvent> out;
    // The swap leaves the queue empty, so each event is handed out once; until then events pile up
    // across steps.
    out.swap(impl_->events);
    return out;
}

std::optional<RayHit> PhysicsWorld::raycast(PhysVec3 from, PhysVec3 dir, float maxDistance) const {
    // Unit length makes maxDistance a world distance. A zero direction stays zero and is refused
    // below.
    const PhysVec3 n = normalized(dir);
    if (!(maxDistance > 0.0f) || length(n) == 0.0f) return std::nullopt;
    const btVector3 a = bullet::toBt(from);
    const btVector3 b = bullet::toBt(from + n * maxDistance);
    btCollisionWorld::ClosestRayResultCallback hit(a, b);
    // The ray takes the dynamic group because static and kinematic masks accept it; triggers would
    // too, but kRayMask leaves them out.
    hit.m_collisionFilterGroup = kDynamicGroup;
    hit.m_collisionFilterMask = kRayMask;
    impl_->world.rayTest(a, b, hit);
    if (!hit.hasHit() || !hit.m_collisionObject) return std::nullopt;
    const BodyRecord* r = impl_->recordOf(hit.m_collisionObject);
    if (!r) return std::nullopt;
    // The fraction runs from 0 to 1 along the ray: 0.25 of a maxDistance of 8 is a hit at distance
    // 2.
    return RayHit{r->id, r->user, bullet::fromBt(hit.m_hitPointWorld),
                  bullet::fromBt(hit.m_hitNormalWorld.normalized()),
                  hit.m_closestHitFraction * maxDistance};
}

bool PhysicsWorld::atRest() const { return impl_->rest.atRest(); }
float PhysicsWorld::fastestSpeed() const { return impl_->rest.fastestSpeed(); }
float PhysicsWorld::fastestSpin() const { return impl_->rest.fastestSpin(); }

double PhysicsWorld::time() const {
    // Multiplying the count avoids the rounding drift of a running sum. Time still in the
    // accumulator or dropped by the cap is not included.
    return static_cast<double>(impl_->steps) * impl_->config.fixedStep;
}
std::uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }
double PhysicsWorld::fixedStep() const { return impl_->config.fixedStep; }

void PhysicsWorld::setGravity(PhysVec3 gravity) {
    impl_->config.gravity = gravity;
    impl_->world.setGravity(bullet::toBt(gravity));
    impl_->rest.disturb();
    // Bodies take the world's gravity when added; pass the change on.
    impl_->forEachBody([&](BodyRecord& r) {
        if (r.rigid) r.rigid->setGravity(bullet::toBt(gravity));
    });
}

}  // namespace tombola::engine
