#pragma once
// A part of a scene object. Engine parts (bodies, sounds, UI elements) and the
// game's own behaviours all derive from Component; behaviours override the
// lifecycle steps and describe their fields and operations for scripts.

#include <memory>
#include <string_view>

#include "engine/core/ref.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/requirements.hpp"
#include "engine/core/task.hpp"

namespace tombola::engine {

class Object;
class Scene;
class Engine;

#define TOMBOLA_COMPONENT(Name)                                        \
  public:                                                              \
    static constexpr std::string_view kClassName = #Name;              \
    std::string_view className() const override { return kClassName; } \
                                                                       \
  private:

class Component {
  public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] virtual std::string_view className() const = 0;

    [[nodiscard]] Object& object() const { return *object_; }
    [[nodiscard]] Scene& scene() const;
    [[nodiscard]] Engine& engine() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // Enabled and on an object that is active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;

    // Lifecycle steps, run by the scene.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnTriggerEnter(Object& /*other*/) {}
    virtual void OnTriggerExit(Object& /*other*/) {}
    virtual void OnCollisionEnter(Object& /*other*/) {}
    // Called just before the component goes away (its object is destroyed).
    virtual void OnDestroy() {}

    // Fields and operations shown to scripts and bindings.
    virtual void describe(Reflection& /*r*/) {}
    // The references this component cannot work without (see Requirements).
    virtual void requiredReferences(Requirements& /*r*/) const {}
    // True for components whose steps the scene must run every frame.
    [[nodiscard]] virtual bool wantsUpdate() const { return true; }
    // Game seconds until this part's Update changes something by time alone
    // (a countdown), with no input, sequence or other part's change behind
    // it; infinity when it only reacts (the default), 0 for every frame. A
    // frame loop that draws on demand sleeps no longer than this.
    [[nodiscard]] virtual double secondsUntilChange() const;

    // Timed sequences owned by this component.
    void startSequence(std::string_view name, Task task);
    void cancelSequence(std::string_view name);
    [[nodiscard]] int sequencesRunning(std::string_view name) const;

    [[nodiscard]] const LifePtr& lifeToken() const { return life_; }

    // Scene bookkeeping.
    bool awoken = false;
    bool started = false;

  protected:
    Component() = default;

  private:
    friend class Object;
    Object* object_ = nullptr;
    bool enabled_ = true;
    LifePtr life_ = std::make_shared<LifeToken>();
};

}  // namespace tombola::engine
