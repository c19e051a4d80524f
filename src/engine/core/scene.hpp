#pragma once
// A scene: the object tree, the behaviours' lifecycle, the timed sequences,
// the templates and deferred destruction.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/scene_hooks.hpp"
#include "engine/core/scheduler.hpp"

namespace tombola::engine {

class Engine;
class Animator;

class Scene {
  public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] Engine& engine() const { return *engine_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] Object& root() const { return *root_; }

    // A new empty object under `parent` (the root if null).
    Object& create(std::string name, Object* parent = nullptr);
    // A copy of a template, placed at the template's position and rotation
    // (local to `parent` when one is given).
    Object& instantiate(const ObjectTemplate& tpl, Object* parent = nullptr);
    // Destruction takes effect at the end of the frame.
    void destroy(Object& obj);

    void addTemplate(ObjectTemplate tpl);
    [[nodiscard]] const ObjectTemplate* findTemplate(std::string_view name) const;

    // Lookups. Names: depth first in child order; "A/B/C" for a path.
    [[nodiscard]] Object* find(std::string_view nameOrPath) const;
    [[nodiscard]] Object* findWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<Object*> findAllWithTag(std::string_view tag) const;
    // Number of active objects with the tag.
    [[nodiscard]] int countTag(std::string_view tag) const;
    template <class T>
    [[nodiscard]] T* findComponent() const {
        for (auto* c : componentsInOrder())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    [[nodiscard]] Component* findComponentByClass(std::string_view className) const;
    // Components in declaration (creation) order, live only.
    [[nodiscard]] std::vector<Component*> componentsInOrder() const;
    // Every required reference left empty, as `Class.field (object "name")`.
    [[nodiscard]] std::vector<std::string> missingReferences() const;

    [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] uint64_t frame() const { return frame_; }
    // Objects made in the scene so far (a part that keeps a list of objects
    // looks for them again only once this moved).
    [[nodiscard]] uint64_t objectsMade() const { return objectIds_; }

    // Places the scene's controls for the engine's window; it runs after the
    // build and again whenever the window changes shape or size. Placement
    // only: a layout never changes the game.
    void setLayout(std::function<void(Scene&)> layout) {
        layout_ = std::move(layout);
        laidOutFor_ = 0;
    }
    // Runs the layout unless it already ran for this version of the screen.
    void applyLayout(uint64_t screenVersion);

    // A touch that no interface element took: the scene may ray-cast it
    // (the tap on a drawn ball). x, y in the interface space.
    void setTouchHandler(std::function<void(float x, float y)> handler) {
        touchHandler_ = std::move(handler);
    }
    bool touch(float x, float y);

    void addSystem(std::unique_ptr<SceneSystem> system);
    [[nodiscard]] const std::vector<std::unique_ptr<SceneSystem>>& systems() const {
        return systems_;
    }
    template <class T>
    [[nodiscard]] T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Game seconds until something in the scene changes by time alone: a
    // sequence due, a part's own countdown; 0 when a system is not at rest
    // or something waits for the next frame; infinity when only input can.
    [[nodiscard]] double secondsUntilChange() const;

    // Frame phases, called by the engine in this order.
    void beginFrame(double gameDt);
    void stepSystems(double gameDt);
    void runUpdates();
    void runSequences();
    void runAnimators(double gameDt);
    void endFrame();

    // Runs Awake on every new component that is active (called after a build
    // or a copy is complete, so references set by the builder are in place).
    void flushAwake();

    // Internal: parts register themselves here when attached.
    void registerComponent(Component* c);
    uint64_t nextObjectId() { return ++objectIds_; }
    uint64_t nextTransformVersion() { return ++transformVersions_; }

  private:
    void startPending();
    void destroyNow(Object& obj);

    Engine* engine_;
    std::string name_;
    std::unique_ptr<Object> root_;
    std::map<std::string, ObjectTemplate, std::less<>> templates_;
    std::vector<Ref<Component>> components_;  // creation order
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    Scheduler scheduler_;
    double time_ = 0;
    uint64_t frame_ = 0;
    uint64_t objectIds_ = 0;
    uint64_t transformVersions_ = 0;
    bool componentsDirty_ = false;
    std::function<void(float, float)> touchHandler_;
    std::function<void(Scene&)> layout_;
    uint64_t laidOutFor_ = 0;
};

}  // namespace tombola::engine
