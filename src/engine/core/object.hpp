#pragma once
// A scene object: name, tag, active flag, transform, parent and ordered
// children, and its parts (components). The scene owns the root; every object
// owns its children and its parts.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace tombola::engine {

class Scene;

class Object {
  public:
    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] Scene& scene() const { return *scene_; }
    [[nodiscard]] uint64_t id() const { return id_; }

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool compareTag(std::string_view t) const { return tag_ == t; }

    // Shown / hidden. A hidden object and its children neither render,
    // collide nor run.
    [[nodiscard]] bool activeSelf() const { return active_; }
    void setActive(bool active);
    [[nodiscard]] bool activeInHierarchy() const;

    // Transform, local to the parent.
    [[nodiscard]] Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p);
    [[nodiscard]] Quat localRotation() const { return localRot_; }
    void setLocalRotation(Quat q);
    // Euler degrees (z, then x, then y). A value set this way reads back as set.
    [[nodiscard]] Vec3 localEuler() const;
    void setLocalEuler(Vec3 degrees);
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    // Turns by `degrees` about an axis given in the object's own frame.
    void rotateLocal(Vec3 axis, float degrees);

    // World transform.
    [[nodiscard]] Vec3 position() const;
    void setPosition(Vec3 world);
    [[nodiscard]] Quat rotation() const;
    void setRotation(Quat world);
    [[nodiscard]] Vec3 lossyScale() const;
    [[nodiscard]] Vec3 transformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 inverseTransformPoint(Vec3 world) const;
    [[nodiscard]] Vec3 forward() const { return rotation().rotate({0, 0, 1}); }
    [[nodiscard]] Vec3 up() const { return rotation().rotate({0, 1, 0}); }
    [[nodiscard]] Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    // Bumped on every transform change here or above, so the physics bridge
    // can tell a moved object from one it moved itself.
    [[nodiscard]] uint64_t transformVersion() const;

    // Hierarchy.
    [[nodiscard]] Object* parent() const { return parent_; }
    [[nodiscard]] size_t childCount() const { return children_.size(); }
    [[nodiscard]] Object* child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    // Moves this object under a new parent (the scene root if null). With
    // keepWorld the world pose is kept, otherwise the local one.
    void setParent(Object* newParent, bool keepWorld = false);
    [[nodiscard]] size_t siblingIndex() const;
    // Direct child by name.
    [[nodiscard]] Object* findChild(std::string_view name) const;
    // First descendant by name, depth first in child order (not this object).
    [[nodiscard]] Object* findDescendant(std::string_view name) const;
    // A path "A/B/C" below this object.
    [[nodiscard]] Object* findPath(std::string_view path) const;
    [[nodiscard]] bool isDescendantOf(const Object& other) const;

    // Parts.
    template <class T, class... A>
    T& add(A&&... args) {
        auto part = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *part;
        attach(std::move(part));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // First part of this object or its descendants (depth first).
    template <class T>
    [[nodiscard]] T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getInChildren<T>()) return t;
        return nullptr;
    }
    [[nodiscard]] Component* getByClass(std::string_view className) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
        return components_;
    }

    [[nodiscard]] bool pendingDestroy() const { return pendingDestroy_; }
    [[nodiscard]] const LifePtr& lifeToken() const { return life_; }

  private:
    friend class Scene;
    void attach(std::unique_ptr<Component> part);
    void markDestroyed();  // token dead for this subtree, parts told
    void touchTransform();

    Scene* scene_;
    uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool pendingDestroy_ = false;
    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localEuler_{};
    bool eulerValid_ = true;  // localEuler_ holds what was last set
    Vec3 localScale_{1, 1, 1};
    uint64_t version_ = 0;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    LifePtr life_ = std::make_shared<LifeToken>();
};

}  // namespace tombola::engine
