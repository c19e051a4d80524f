/*
 * Moves and scales interface widgets from the rectangles and font sizes they had when the placer
 * was built. The constructor records these in entries_, with index_ leading from a widget to its
 * entry. design() reads an object's original rectangle from them, place() and fit() map that onto
 * a new one, and reset() writes the originals back. LayoutFrame supplies the screen's size and
 * safe area in layout units.
 */
#include "engine/ui/layout_placer.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/gfx/screen_fit.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace tombola::engine {

LayoutFrame LayoutFrame::of(const ScreenMetrics& screen) {
    const ScreenFit fit = ScreenFit::of(screen.width, screen.height);
    LayoutFrame f;
    f.width = fit.unitsWidth();
    f.height = fit.unitsHeight();
    // If the fit is 1920 units wide on a 960 wide screen, this is 2, and a left inset of 10
    // becomes 20 units. The lower bound of 1 avoids dividing by zero.
    f.unitsPerDip = f.width / std::max(1.0f, screen.width);
    const ScreenInsets& s = screen.safe;
    f.safe =
        Rect::edges(std::max(0.0f, s.left) * f.unitsPerDip, std::max(0.0f, s.top) * f.unitsPerDip,
                    f.width - std::max(0.0f, s.right) * f.unitsPerDip,
                    f.height - std::max(0.0f, s.bottom) * f.unitsPerDip);
    return f;
}

Rect fitInto(const Rect& src, const Rect& area) {
    if (src.w <= 0 || src.h <= 0) return area;
    // The smaller ratio keeps the proportions: 200x100 into 100x100 gives k = 0.5 and 100x50, set
    // at the area's top left corner rather than centred.
    const float k = std::min(area.w / src.w, area.h / src.h);
    return {area.x, area.y, src.w * k, src.h * k};
}

LayoutPlacer::LayoutPlacer(Scene& scene) : scene_(&scene) {
    for (Component* c : scene.componentsInOrder()) {
        auto* w = dynamic_cast<Widget*>(c);
        if (!w || w->worldSpace) continue;
        Entry e{Ref<Widget>(w), w->rect, 0};
        if (auto* t = dynamic_cast<Text*>(w)) e.fontSize = t->fontSize;
        // A position rather than a pointer, since entries_ may move its elements as it grows.
        index_[w] = entries_.size();
        entries_.push_back(e);
    }
}

void LayoutPlacer::reset() {
    for (Entry& e : entries_) {
        Widget* w = e.widget.get();
        if (!w) continue;
        w->rect = e.rect;
        if (auto* t = dynamic_cast<Text*>(w)) t->fontSize = e.fontSize;
    }
}

const LayoutPlacer::Entry* LayoutPlacer::entryOf(const Widget* w) const {
    auto it = index_.find(w);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

void LayoutPlacer::collect(const Object& o, std::vector<const Entry*>& out) const {
    for (const auto& c : o.components())
        if (auto* w = dynamic_cast<Widget*>(c.get()))
            if (const Entry* e = entryOf(w)) out.push_back(e);
    for (size_t i = 0; i < o.childCount(); ++i)
        if (const Object* child = o.child(i)) collect(*child, out);
}

// A button's own rectangle stands for the whole object, then that of a widget on an object without
// a Layer. Otherwise it is the box around every recorded widget in the object and its children.
Rect LayoutPlacer::design(const Object& o) const {
    if (auto* b = o.get<Button>())
        if (const Entry* e = entryOf(b)) return e->rect;
    if (auto* w = o.get<Widget>(); w && !o.get<Layer>())
        if (const Entry* e = entryOf(w)) return e->rect;
    std::vector<const Entry*> all;
    collect(o, all);
    if (all.empty()) return {};
    float l = all[0]->rect.left(), t = all[0]->rect.top(), r = all[0]->rect.right(),
          b = all[0]->rect.bottom();
    for (const Entry* e : all) {
        l = std::min(l, e->rect.left()), t = std::min(t, e->rect.top());
        r = std::max(r, e->rect.right()), b = std::max(b, e->rect.bottom());
    }
    return Rect::edges(l, t, r, b);
}

Rect LayoutPlacer::design(std::string_view name) const {
    const Object* o = scene_->find(name);
    return o ? design(*o) : Rect{};
}

// Scaling starts from the recorded rectangles, not the current ones, so repeated calls don't add
// up. From {100,100,200,100} to {0,0,100,100}, sx is 0.5 and sy is 1: a child at x 150 lands at
// 25, and a font size of 30 becomes 15, as text follows the smaller scale.
void LayoutPlacer::place(Object& o, const Rect& to) {
    const Rect from = design(o);
    if (from.w <= 0 || from.h <= 0) return;
    const float sx = to.w / from.w, sy = to.h / from.h, st = std::min(sx, sy);
    std::vector<const Entry*> all;
    collect(o, all);
    for (const Entry* e : all) {
        Widget* w = e->widget.get();
        if (!w) continue;
        w->rect = {to.x + (e->rect.x - from.x) * sx, to.y + (e->rect.y - from.y) * sy,
                   e->rect.w * sx, e->rect.h * sy};
        if (auto* t = dynamic_cast<Text*>(w)) t->fontSize = e->fontSize * st;
    }
}

bool LayoutPlacer::place(std::string_view name, const Rect& to) {
    Object* o = scene_->find(name);
    if (!o) return false;
    place(*o, to);
    return true;
}

bool LayoutPlacer::fit(std::string_view name, const Rect& area) {
    Object* o = scene_->find(name);
    if (!o) return false;
    place(*o, fitInto(design(*o), area));
    return true;
}

// Gives the object's own screen widgets exactly `to`, leaving children and font sizes alone.
bool LayoutPlacer::setOwn(std::string_view name, const Rect& to) {
    Object* o = scene_->find(name);
    if (!o) return false;
    bool any = false;
    for (const auto& c : o->components())
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && !w->worldSpace) w->rect = to, any = true;
    return any;
}

}  // namespace tombola::engine
