#pragma once
// The physics of one scene: keeps a body in the world for every Collider,
// moves bodies with their objects and objects with their bodies, steps the
// world in game time and hands its trigger and contact events to the
// components of the objects involved, on the main thread, after the step.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_hooks.hpp"
#include "engine/physics/physics_world.hpp"

namespace tombola::engine {

class Collider;
class Object;
class Camera;

struct SceneRayHit {
    Object* object = nullptr;
    Vec3 point{};
    float distance = 0;
};

class ScenePhysics : public SceneSystem {
  public:
    explicit ScenePhysics(PhysicsConfig config = defaultConfig());
    ~ScenePhysics() override;

    static PhysicsConfig defaultConfig();

    [[nodiscard]] PhysicsWorld& world() { return world_; }

    void step(Scene& scene, double gameDt) override;
    void componentAdded(Component& c) override;
    void componentDestroyed(Component& c) override;
    [[nodiscard]] bool atRest() const override { return pending_.empty() && world_.atRest(); }
    // A world at rest (PhysicsWorld::atRest) goes unstepped until something
    // is done to it, in every mode alike: a still heap leaves the picture, and
    // a loop that draws on demand, at rest, and a replay of a game steps its
    // world exactly as the game did, wherever either ran.
    // Fixed steps this world has been left unstepped at rest so far (the
    // steps its game time would have run).
    [[nodiscard]] long pausedSteps() const { return pausedSteps_; }

    // Brings the world up to date with the scene without stepping (new
    // colliders, switched shapes, moved objects).
    void sync();

    [[nodiscard]] std::optional<SceneRayHit> raycast(Vec3 from, Vec3 dir, float maxDistance) const;
    // A ray from the camera through a point of the interface space.
    [[nodiscard]] std::optional<SceneRayHit> raycastFromScreen(const Camera& camera, float x,
                                                               float y,
                                                               float maxDistance = 1000.0f) const;
    [[nodiscard]] Object* objectOf(uint64_t user) const;

    [[nodiscard]] size_t bodyCount() const { return world_.bodyCount(); }
    // Physics steps run by the last step() call.
    [[nodiscard]] int lastSteps() const { return lastSteps_; }

  private:
    struct Entry {
        Ref<Collider> collider;
        Ref<Object> object;
        BodyId id{};
        uint64_t ourVersion = 0;  // transform version we last wrote or read
        bool enabled = true;
        bool dynamic = false;  // has a RigidBody
        float scale = 1.0f;    // the object's scale the shape was made at (spheres)
    };

    void create(Entry& e);
    void dispatch(const PhysicsEvent& ev);

    PhysicsWorld world_;
    std::vector<Entry> entries_;
    std::vector<Ref<Collider>> pending_;
    std::unordered_map<uint64_t, size_t> byUser_;  // object id -> entries_ index
    long pausedSteps_ = 0;
    double pausedTime_ = 0;  // game time at rest not yet a whole step
    int lastSteps_ = 0;
};

}  // namespace tombola::engine
