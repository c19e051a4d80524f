/*
 * Keeps a scene's objects as a tree under a nameless root, and its components as one flat list of
 * references in creation order. The frame phases walk that list by index, because the game code
 * they call may add to it. New components first get Awake, then Start, then an Update per frame
 * while active. Destruction is only queued during the frame; endFrame carries it out and drops the
 * emptied references, so indexes stay valid through the earlier phases.
 */
#include "engine/core/scene.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/animator.hpp"
#include "engine/core/engine.hpp"

namespace tombola::engine {

Scene::Scene(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), root_(std::make_unique<Object>(*this, "")) {}

Scene::~Scene() {
    // Sequences first: they may hold pointers into objects. Then the objects,
    // telling the systems, then the systems themselves.
    scheduler_.clear();
    root_->markDestroyed();
    root_.reset();
    systems_.clear();
}

// Does not run Awake: that waits for the next flushAwake, so a builder can attach parts and set
// references first. The returned reference survives growth of the child list, which holds
// pointers.
Object& Scene::create(std::string name, Object* parent) {
    Object* p = parent ? parent : root_.get();
    auto obj = std::make_unique<Object>(*this, std::move(name));
    obj->parent_ = p;
    Object& ref = *obj;
    p->children_.push_back(std::move(obj));
    return ref;
}

Object& Scene::instantiate(const ObjectTemplate& tpl, Object* parent) {
    Object& obj = create(tpl.name + "(Clone)", parent);
    if (tpl.build) tpl.build(obj);
    // Set after the build, so the template's placement wins over one made by the builder, and
    // before flushAwake, so Awake sees the final position.
    obj.setLocalPosition(tpl.position);
    obj.setLocalRotation(tpl.rotation);
    flushAwake();
    return obj;
}

void Scene::destroy(Object& obj) {
    // The root cannot be destroyed this way, and a repeated request is dropped, so an object is
    // queued once.
    if (&obj == root_.get() || obj.pendingDestroy_) return;
    obj.pendingDestroy_ = true;
    destroyQueue_.emplace_back(&obj);
}

void Scene::addTemplate(ObjectTemplate tpl) {
    std::string key = tpl.name;
    // The key is copied out before the move empties tpl. A template of the same name is
    // overwritten in place, so pointers from findTemplate stay valid but show the new contents.
    templates_[key] = std::move(tpl);
}

const ObjectTemplate* Scene::findTemplate(std::string_view name) const {
    auto it = templates_.find(name);
    return it != templates_.end() ? &it->second : nullptr;
}

Object* Scene::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) return root_->findPath(nameOrPath);
    return root_->findDescendant(nameOrPath);
}

namespace {
// Visits each parent before its children and leaves out `o` itself. The callback must not add or
// remove children, since the loop iterates the live list.
template <class F>
void walk(Object& o, F&& f) {
    for (auto& c : o.children()) {
        f(*c);
        walk(*c, f);
    }
}
}  // namespace

Object* Scene::findWithTag(std::string_view tag) const {
    Object* found = nullptr;
    walk(*root_, [&](Object& o) {
        // The walk cannot stop early, so `!found` keeps the first match from being replaced by
        // later ones.
        if (!found && o.tag() == tag && o.activeInHierarchy()) found = &o;
    });
    return found;
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    walk(*root_, [&](Object& o) {
        if (o.tag() == tag && o.activeInHierarchy()) out.push_back(&o);
    });
    return out;
}

int Scene::countTag(std::string_view tag) const {
    return static_cast<int>(findAllWithTag(tag).size());
}

std::vector<Component*> Scene::componentsInOrder() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (auto& r : components_)
        if (Component* c = r.get()) out.push_back(c);
    return out;
}

std::vector<std::string> Scene::missingReferences() const {
    std::vector<std::string> out;
    for (Component* c : componentsInOrder()) {
        Requirements r;
        c->requiredReferences(r);
        for (const std::string& field : r.missing())
            out.push_back(std::string(c->className()) + "." + field + " (object \"" +
                          c->object().name() + "\")");
    }
    return out;
}

Component* Scene::findComponentByClass(std::string_view className) const {
    for (auto& r : components_)
        if (Component* c = r.get(); c && c->className() == className) return c;
    return nullptr;
}

void Scene::applyLayout(uint64_t screenVersion) {
    // Version 0 means not laid out yet, which is how setLayout forces a new run; real screen
    // versions must therefore differ from 0.
    if (!layout_ || laidOutFor_ == screenVersion) return;
    laidOutFor_ = screenVersion;
    layout_(*this);
}

bool Scene::touch(float x, float y) {
    if (!touchHandler_) return false;
    {
        // Nine significant digits read back as the same floats, so a replay touches the same spot.
        char buf[64];
        const int n = std::snprintf(buf, sizeof buf, "%.9g %.9g", static_cast<double>(x),
                                    static_cast<double>(y));
        // A negative n, snprintf's error result, becomes an empty text instead of a huge length.
        // The view points into the local buffer.
        engine_->reportInput({"touch", std::string_view(buf, static_cast<size_t>(std::max(0, n)))});
    }
    auto handler = touchHandler_;  // the handler may load another scene
    handler(x, y);
    return true;
}

// Nothing is replayed here: componentAdded reaches a system only for components registered after
// it was added.
void Scene::addSystem(std::unique_ptr<SceneSystem> system) {
    systems_.push_back(std::move(system));
}

void Scene::registerComponent(Component* c) {
    components_.emplace_back(c);
    for (auto& sys : systems_) sys->componentAdded(*c);
    componentsDirty_ = true;
}

void Scene::flushAwake() {
    // Awake may create more objects; loop over a growing list by index.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c || c->awoken || !c->object().activeInHierarchy()) continue;
        // Marked before the call, because Awake may instantiate a template and so re-enter
        // flushAwake, which would otherwise wake this component again.
        c->awoken = true;
        c->Awake();
    }
}

void Scene::beginFrame(double gameDt) {
    time_ += gameDt;
    ++frame_;
    // The scheduler gets the new clock before any Awake runs, so a sequence started there counts
    // from this frame.
    scheduler_.beginFrame(time_, frame_);
    flushAwake();
}

double Scene::secondsUntilChange() const {
    for (const auto& s : systems_)
        if (!s->atRest()) return 0;
    double next = scheduler_.secondsToNextWake();
    for (Component* c : componentsInOrder()) {
        if (!c->started || !c->isActiveAndEnabled()) continue;
        // The nearest event wins: a sequence due in 3 s and a component reporting 1.5 s give 1.5.
        next = std::min(next, c->secondsUntilChange());
        if (next <= 0) return 0;
    }
    return next;
}

void Scene::stepSystems(double gameDt) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->step(*this, gameDt);
}

void Scene::startPending() {
    flushAwake();
    // All Awakes before any Start, then Start in declaration order.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c || c->started || !c->awoken || !c->isActiveAndEnabled()) continue;
        c->started = true;
        c->Start();
    }
}

void Scene::runUpdates() {
    startPending();
    // Fixed before the loop: components added by an Update wait for the next frame.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i].get();
        if (!c || !c->started || !c->wantsUpdate() || !c->isActiveAndEnabled()) continue;
        if (c->object().pendingDestroy()) continue;
        c->Update();
    }
}

void Scene::runSequences() { scheduler_.runDue(); }

void Scene::runAnimators(double gameDt) {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        // An emptied reference yields null, which dynamic_cast passes through as null.
        auto* a = dynamic_cast<Animator*>(components_[i].get());
        if (a && a->isActiveAndEnabled()) a->animate(gameDt);
    }
}

void Scene::destroyNow(Object& obj) {
    obj.markDestroyed();
    Object* p = obj.parent_;
    if (!p) return;
    auto& sib = p->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == &obj; });
    // Erasing the owning pointer deletes the object, so obj must not be used after this.
    if (it != sib.end()) sib.erase(it);
}

void Scene::endFrame() {
    // Destruction requested while destroying (OnDestroy) is handled too.
    while (!destroyQueue_.empty()) {
        // Taken out of the member first, since OnDestroy may queue more objects while this batch
        // is being walked. If a parent and then its child are queued, the child is gone with the
        // parent and its reference is empty by its turn.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : queue)
            if (Object* o = r.get()) destroyNow(*o);
    }
    {
        // remove_if keeps the order of the survivors, which the creation-order guarantee depends
        // on.
        auto it = std::remove_if(components_.begin(), components_.end(),
                                 [](const Ref<Component>& r) { return !r; });
        if (it != components_.end()) components_.erase(it, components_.end());
        componentsDirty_ = false;
    }
}

}  // namespace tombola::engine
