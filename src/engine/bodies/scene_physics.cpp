/*
 * Links a scene's colliders to bodies in a physics world. New colliders wait in pending_ until
 * sync makes their bodies; sync also passes on switches and moves made by the scene. step calls
 * sync first, runs the world, copies the results back to the objects and only then delivers
 * events. The transform version kept in each entry tells the scene's own moves from those written
 * here, which stops a body's motion from being fed back to it.
 */
#include "engine/bodies/scene_physics.hpp"

#include <algorithm>
#include <cmath>

#include "engine/bodies/collider.hpp"
#include "engine/bodies/rigid_body.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"

namespace tombola::engine {

namespace {
PhysVec3 toPhys(Vec3 v) { return {v.x, v.y, v.z}; }
PhysQuat toPhys(Quat q) { return {q.w, q.x, q.y, q.z}; }
Vec3 fromPhys(PhysVec3 v) { return {v.x, v.y, v.z}; }
Quat fromPhys(PhysQuat q) { return {q.w, q.x, q.y, q.z}; }

// The one rule for whether a shape takes part, used by create and sync alike; an object awaiting
// destruction already counts as off.
bool wantsEnabled(const Collider& c) {
    const Object& o = c.object();
    return c.enabled() && o.activeInHierarchy() && !o.pendingDestroy();
}
}  // namespace

PhysicsConfig ScenePhysics::defaultConfig() {
    PhysicsConfig cfg;
    cfg.log = [](std::string_view line) { Log::warning(line); };
    return cfg;
}

ScenePhysics::ScenePhysics(PhysicsConfig config) : world_(std::move(config)) {}

ScenePhysics::~ScenePhysics() = default;

void ScenePhysics::componentAdded(Component& c) {
    // Only queued: the body is made in the next sync, so a RigidBody or settings added to the
    // object before then are still taken into account.
    if (auto* col = dynamic_cast<Collider*>(&c)) pending_.emplace_back(col);
}

void ScenePhysics::componentDestroyed(Component& c) {
    auto* col = dynamic_cast<Collider*>(&c);
    if (!col) return;
    auto it = byUser_.find(col->object().id());
    if (it == byUser_.end()) return;
    Entry& e = entries_[it->second];
    // An ignored second collider shares the object id, and its end must not remove the first one's
    // body.
    if (e.collider.get() != col) return;
    world_.removeBody(e.id);
    col->body = {};
    // The emptied entry stays in its place, because erasing it would shift the indices held in
    // byUser_. step clears such entries out later.
    e.collider.reset();
    e.object.reset();
}

// Makes the body for an entry whose collider and object are both alive. sync calls it for new
// entries and again when a sphere changes size, so it rewrites the id, the scale and the version.
void ScenePhysics::create(Entry& e) {
    Collider& c = *e.collider;
    Object& o = *e.object;
    RigidBody* rb = o.get<RigidBody>();
    BodyDesc d;
    d.shape = c.shape;
    // A sphere grows with its object (the drawn ball is shown enlarged and
    // must be as large to a touch); other shapes keep their own size.
    if (d.shape.kind == ShapeDesc::Kind::Sphere) {
        Vec3 sc = o.lossyScale();
        // The largest axis counts, whatever its sign: a scale of (1, -2, 1.5) gives 2, so a radius
        // of 0.5 becomes 1. The lower limit below keeps a zero scale from making a zero radius.
        e.scale = std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)});
        d.shape.radius = c.shape.radius * std::max(e.scale, 1e-3f);
    }
    d.trigger = c.isTrigger;
    d.friction = c.friction;
    d.restitution = c.restitution;
    d.position = toPhys(o.position());
    d.rotation = toPhys(o.rotation());
    // Events and ray hits bring this id back, and objectOf finds the object by it.
    d.user = o.id();
    d.enabled = wantsEnabled(c);
    // A trigger or a concave shape is handled as scenery even when its object has a RigidBody.
    e.dynamic = rb != nullptr && !c.isTrigger && !c.shape.isConcave();
    if (e.dynamic) {
        d.mass = rb->mass() > 0 ? rb->mass() : 1.0f;
        d.kinematic = rb->isKinematic();
        d.angularDamping = rb->angularDrag();
        d.linearDamping = rb->linearDrag();
    } else {
        // Scenery moves only when its object does.
        d.mass = 0;
        d.kinematic = true;
    }
    e.id = world_.addBody(d);
    e.enabled = d.enabled;
    // Marks this placement as known, so that the next sync does not take it for a move.
    e.ourVersion = o.transformVersion();
    c.body = e.id;
    // Must follow addBody, as the RigidBody needs the new id to send its velocities and waiting
    // forces.
    if (e.dynamic) rb->attachTo(&world_, e.id);
}

void ScenePhysics::sync() {
    for (auto& ref : pending_) {
        Collider* c = ref.get();
        if (!c) continue;
        if (byUser_.count(c->object().id())) {
            Log::warning("object \"" + c->object().name() +
                         "\" has a second collider; it is ignored");
            continue;
        }
        Entry e;
        e.collider = c;
        e.object = &c->object();
        byUser_[c->object().id()] = entries_.size();
        entries_.push_back(std::move(e));
        create(entries_.back());
    }
    pending_.clear();

    for (Entry& e : entries_) {
        Collider* c = e.collider.get();
        Object* o = e.object.get();
        if (!c || !o) continue;
        bool want = wantsEnabled(*c);
        if (want != e.enabled) {
            // Moves made while the shape was off were skipped, so it is put at the object's
            // present place before it is switched on.
            if (want) world_.setTransform(e.id, toPhys(o->position()), toPhys(o->rotation()));
            world_.setEnabled(e.id, want);
            e.enabled = want;
            e.ourVersion = o->transformVersion();
        }
        if (!e.enabled) continue;
        uint64_t v = o->transformVersion();
        // Equal versions mean that nobody has moved the object since this class last read or wrote
        // it.
        if (v == e.ourVersion) continue;
        if (c->shape.kind == ShapeDesc::Kind::Sphere) {
            Vec3 sc = o->lossyScale();
            float scale = std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)});
            if (std::fabs(scale - e.scale) > 1e-3f) {
                // Remade at the new size, keeping its motion.
                RigidBody* rb = o->get<RigidBody>();
                // Read before removeBody, because an attached RigidBody asks the world for its
                // velocities.
                Vec3 vel = rb ? rb->velocity() : Vec3{}, ang = rb ? rb->angularVelocity() : Vec3{};
                world_.removeBody(e.id);
                create(e);
                if (rb && e.dynamic && !rb->isKinematic()) {
                    rb->setVelocity(vel);
                    rb->setAngularVelocity(ang);
                }
                // create has already recorded the new place and version.
                continue;
            }
        }
        e.ourVersion = v;
        bool kinematic = !e.dynamic || world_.isKinematic(e.id);
        if (kinematic)
            world_.setKinematicTarget(e.id, toPhys(o->position()), toPhys(o->rotation()));
        else
            world_.setTransform(e.id, toPhys(o->position()), toPhys(o->rotation()));
    }
}

void ScenePhysics::step(Scene& /*scene*/, double gameDt) {
    sync();
    // Nothing done to a world at rest since it came to rest: stepping it
    // would move nothing that shows.
    if (world_.atRest()) {
        lastSteps_ = 0;
        // Counted as the world would have stepped them.
        const double fixed = world_.fixedStep();
        pausedTime_ += std::max(0.0, gameDt);
        // With a fixed step of 0.02 s, 0.05 s at rest counts as 2 steps and carries 0.01 s over.
        // The small addend keeps rounding from losing a step when the time falls a hair short of a
        // whole one.
        const auto whole = static_cast<long>(std::floor(pausedTime_ / fixed + 1e-9));
        pausedSteps_ += whole;
        pausedTime_ -= static_cast<double>(whole) * fixed;
        return;
    }
    lastSteps_ = world_.step(gameDt);
    // No step was run, so there are no new places to copy back.
    if (lastSteps_ == 0) return;
    for (Entry& e : entries_) {
        if (!e.dynamic || !e.enabled) continue;
        Object* o = e.object.get();
        // A kinematic body follows its object, so its place is not written back.
        if (!o || world_.isKinematic(e.id)) continue;
        PhysTransform t = world_.transform(e.id);
        o->setPosition(fromPhys(t.position));
        o->setRotation(fromPhys(t.rotation));
        // Without this the next sync would see the write above as a move by the scene and send it
        // back to the body.
        e.ourVersion = o->transformVersion();
    }
    // Delivered after the loop above, so handlers find every simulated object already at its new
    // place.
    for (const PhysicsEvent& ev : world_.takeEvents()) dispatch(ev);
    // Drop entries of destroyed colliders now and then.
    if (entries_.size() > 64 && std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
                                    // More than half must be dead: of 70 entries, 36 are enough
                                    // and 35 are not. The survivors get new indices, so byUser_ is
                                    // rebuilt with them.
                                    return !e.collider;
                                }) > static_cast<long>(entries_.size() / 2)) {
        std::vector<Entry> kept;
        byUser_.clear();
        for (Entry& e : entries_)
            if (e.collider) {
                byUser_[e.object->id()] = kept.size();
                kept.push_back(std::move(e));
            }
        entries_ = std::move(kept);
    }
}

Object* ScenePhysics::objectOf(uint64_t user) const {
    auto it = byUser_.find(user);
    if (it == byUser_.end()) return nullptr;
    return entries_[it->second].object.get();
}

void ScenePhysics::dispatch(const PhysicsEvent& ev) {
    Object* a = objectOf(ev.userA);
    Object* b = objectOf(ev.userB);
    if (!a || !b) return;
    // As with any rigid-body engine's messages: scenery meeting scenery (a
    // trigger over a fixed part) is no event; one side must be a body.
    if (!a->get<RigidBody>() && !b->get<RigidBody>()) return;
    // Handlers may destroy either object, so both are watched through references that can be
    // tested afterwards.
    Ref<Object> ra(a), rb(b);
    auto deliver = [&](Object& self, Object& other) {
        // A copy of the list, since a handler may add or remove components during the loop. Each
        // one is tested again just before its call, because an earlier handler may have destroyed
        // it or switched it off.
        std::vector<Ref<Component>> targets;
        for (auto& c : self.components()) targets.emplace_back(c.get());
        Ref<Object> otherRef(&other);
        for (auto& t : targets) {
            Component* c = t.get();
            if (!c || !otherRef || !c->started || !c->isActiveAndEnabled()) continue;
            switch (ev.kind) {
                case PhysicsEvent::Kind::TriggerEnter:
                    c->OnTriggerEnter(other);
                    break;
                case PhysicsEvent::Kind::TriggerExit:
                    c->OnTriggerExit(other);
                    break;
                case PhysicsEvent::Kind::CollisionEnter:
                    c->OnCollisionEnter(other);
                    break;
            }
        }
    };
    deliver(*a, *b);
    // The second side hears of the event only if both objects outlived the first side's handlers.
    if (ra && rb) deliver(*b, *a);
}

std::optional<SceneRayHit> ScenePhysics::raycast(Vec3 from, Vec3 dir, float maxDistance) const {
    auto hit = world_.raycast(toPhys(from), toPhys(dir), maxDistance);
    if (!hit) return std::nullopt;
    Object* o = objectOf(hit->user);
    // A hit on a body whose object is gone counts as a miss; the ray is not continued behind it.
    if (!o) return std::nullopt;
    return SceneRayHit{o, fromPhys(hit->point), hit->distance};
}

std::optional<SceneRayHit> ScenePhysics::raycastFromScreen(const Camera& camera, float x, float y,
                                                           float maxDistance) const {
    // x and y are in interface units, so the ray is worked out against the interface's size in
    // those units, not in pixels.
    const ScreenFit fit = camera.engine().interfaceFit();
    ScreenRay ray = screenPointToRay(camera, x, y, fit.unitsWidth(), fit.unitsHeight());
    return raycast(ray.origin, ray.direction, maxDistance);
}

}  // namespace tombola::engine
