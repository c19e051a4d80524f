/*
 * Keeps the object tree and derives world transforms from it on demand. Only local values are
 * stored; world getters walk the parents, and world setters convert into the parent's frame and go
 * through the local setters, which stamp a new version from the scene. Each parent owns its
 * children, so reparenting moves ownership along with the parent pointer. Destruction has two
 * steps: markDestroyed() tells the parts and kills the life tokens, while the destructor frees the
 * memory.
 */
#include "engine/core/object.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/scene.hpp"

namespace tombola::engine {

Object::Object(Scene& scene, std::string name)
    : scene_(&scene), id_(scene.nextObjectId()), name_(std::move(name)) {}

// The token dies first, so a Ref to this object already reads as null while its children and parts
// are being torn down.
Object::~Object() {
    life_->alive = false;
    // Children first, then our own parts, so a part's destructor still sees
    // a whole object.
    children_.clear();
    components_.clear();
}

void Object::setActive(bool active) { active_ = active; }

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::touchTransform() { version_ = scene_->nextTransformVersion(); }

// Taking the maximum up the chain means moving a parent need not touch its children. It relies on
// the scene handing out growing numbers.
uint64_t Object::transformVersion() const {
    uint64_t v = 0;
    for (const Object* o = this; o; o = o->parent_) v = std::max(v, o->version_);
    return v;
}

void Object::setLocalPosition(Vec3 p) {
    localPos_ = p;
    touchTransform();
}

void Object::setLocalRotation(Quat q) {
    localRot_ = q.normalized();
    // The stored angles no longer describe this rotation, so localEuler() must derive them from
    // the quaternion.
    eulerValid_ = false;
    touchTransform();
}

Vec3 Object::localEuler() const { return eulerValid_ ? localEuler_ : localRot_.toEuler(); }

// Keeps the angles as given beside the quaternion: 370 reads back as 370, where toEuler() would
// give 10.
void Object::setLocalEuler(Vec3 degrees) {
    localRot_ = Quat::fromEuler(degrees).normalized();
    localEuler_ = degrees;
    eulerValid_ = true;
    touchTransform();
}

void Object::setLocalScale(Vec3 s) {
    localScale_ = s;
    touchTransform();
}

// Multiplying on the right makes the axis local; on the left it would be the parent's.
// setLocalRotation() renormalises, so repeated small turns don't drift away from unit length.
void Object::rotateLocal(Vec3 axis, float degrees) {
    setLocalRotation(localRot_ * Quat::axisAngle(axis, degrees));
}

namespace {

// An object's place in the world: where it is, how it is turned, its scale.
struct Placement {
    Vec3 pos;
    Quat rot;
    Vec3 scale;
};

// Worked out from the top of its chain of parents down, each parent once,
// with the same arithmetic in the same order as asking each parent in turn
// (so the same numbers to the last bit).
Placement placementOf(const Object& o) {
    constexpr int kDeepest = 64;
    const Object* chain[kDeepest];
    int n = 0;
    const Object* top = &o;
    // Stops at the object without a parent, which is not put in the array, or when 64 entries are
    // filled. With 70 ancestors the array holds the object and its nearest 63, and top is the
    // 64th.
    for (; top->parent() && n < kDeepest; top = top->parent()) chain[n++] = top;
    // A chain deeper than that starts from the placement of the parent the
    // array had no room for, worked out the same way.
    Placement w = top->parent()
                      ? placementOf(*top)
                      : Placement{top->localPosition(), top->localRotation(), top->localScale()};
    for (int i = n - 1; i >= 0; --i) {
        const Object& c = *chain[i];
        // Position comes first because it needs the parent's rotation and scale, which the next
        // two lines overwrite. For a parent at (10, 0, 0), scale 2, turned 90 degrees about y, a
        // child at (0, 0, 1) scales to (0, 0, 2), turns to (2, 0, 0) and lands at (12, 0, 0).
        w.pos = w.pos + w.rot.rotate(w.scale.mul(c.localPosition()));
        w.rot = w.rot * c.localRotation();
        // Scales multiply axis by axis without regard to rotation, so a turned child under an
        // uneven scale is not sheared.
        w.scale = w.scale.mul(c.localScale());
    }
    return w;
}

}  // namespace

Vec3 Object::position() const {
    if (!parent_) return localPos_;
    const Placement p = placementOf(*parent_);
    return p.pos + p.rot.rotate(p.scale.mul(localPos_));
}

Quat Object::rotation() const {
    if (!parent_) return localRot_;
    const Placement p = placementOf(*parent_);
    return p.rot * localRot_;
}

Vec3 Object::lossyScale() const {
    return parent_ ? placementOf(*parent_).scale.mul(localScale_) : localScale_;
}

Vec3 Object::transformPoint(Vec3 local) const {
    const Placement p = placementOf(*this);
    return p.pos + p.rot.rotate(p.scale.mul(local));
}

// Undoes transformPoint() in reverse order: subtract the position, turn back, divide by the scale.
// An axis with zero scale cannot be undone and gives 0.
Vec3 Object::inverseTransformPoint(Vec3 world) const {
    Vec3 d = rotation().conjugate().rotate(world - position());
    Vec3 s = lossyScale();
    auto safe = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safe(d.x, s.x), safe(d.y, s.y), safe(d.z, s.z)};
}

void Object::setPosition(Vec3 world) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

void Object::setRotation(Quat world) {
    setLocalRotation(parent_ ? parent_->rotation().conjugate() * world : world);
}

size_t Object::siblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

bool Object::isDescendantOf(const Object& other) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

// Does nothing if the parent is unchanged, or if the new one is this object or lies below it,
// which would make a loop. The object goes last among its new siblings. Its local scale stays as
// it is even with keepWorld.
void Object::setParent(Object* newParent, bool keepWorld) {
    if (!newParent) newParent = &scene_->root();
    if (newParent == parent_ || newParent == this || newParent->isDescendantOf(*this)) return;
    // The world pose must be read before parent_ changes, since both getters go through it.
    Vec3 wp = position();
    Quat wr = rotation();
    std::unique_ptr<Object> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& c) { return c.get() == this; });
        assert(it != sib.end() && "an object is always among its parent's children");
        // Ownership is taken out before the erase; erasing the slot while it still owned this
        // object would delete it mid-call.
        self = std::move(*it);
        sib.erase(it);
    }
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
    } else {
        touchTransform();
    }
}

Object* Object::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// A child's whole subtree is searched before the next sibling, so a deep match under the first
// child wins over a direct child further on.
Object* Object::findDescendant(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Object* found = c->findDescendant(name)) return found;
    }
    return nullptr;
}

// Each part may lie at any depth below the previous one, so "A/C" also finds C inside A/B. The
// first match for a part is final: if that A has no C, a later A is not tried. An empty path
// returns this object.
Object* Object::findPath(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        at = at->findDescendant(part);
        if (!at) return nullptr;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(at);
}

Component* Object::getByClass(std::string_view className) const {
    for (auto& c : components_)
        if (c->className() == className) return c.get();
    return nullptr;
}

void Object::attach(std::unique_ptr<Component> part) {
    // The owner is set before registration, so the scene receives a part that already knows its
    // object.
    part->object_ = this;
    Component* raw = part.get();
    components_.push_back(std::move(part));
    scene_->registerComponent(raw);
}

// Works from the bottom up and frees nothing. In OnDestroy() a part's own token and its object's
// are still alive, so references to them still resolve, while the child objects already read as
// gone.
void Object::markDestroyed() {
    for (auto& c : children_) c->markDestroyed();
    for (auto& c : components_) {
        c->OnDestroy();
        for (auto& sys : scene_->systems()) sys->componentDestroyed(*c);
        scene_->scheduler().cancelAll(c.get());
        c->lifeToken()->alive = false;
    }
    life_->alive = false;
}

}  // namespace tombola::engine
