#include "engine/input/widget_stack.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"

namespace tombola::engine {

int WidgetStack::layerDepth(const Widget& w) {
    for (const Object* o = &w.object(); o; o = o->parent())
        if (auto* layer = o->get<Layer>()) return layer->depth;
    return 0;
}

bool WidgetStack::takesTouches(const Widget& w) {
    return dynamic_cast<const Button*>(&w) || dynamic_cast<const Slider*>(&w);
}

std::vector<Widget*> WidgetStack::collect(const Scene& scene) {
    struct Entry {
        Widget* widget;
        int depth;
    };
    std::vector<Entry> entries;
    for (Component* c : scene.componentsInOrder())
        if (auto* w = dynamic_cast<Widget*>(c); w && !w->worldSpace && w->drawn())
            entries.push_back({w, layerDepth(*w)});
    // Stable: equal depth and order keep creation order, later on top.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.widget->order < b.widget->order;
    });
    std::vector<Widget*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.widget);
    return out;
}

Rect WidgetStack::touchRect(const Widget& w) {
    Rect r = w.screenRect();
    // A slider's knob stands half outside the track at either end (its
    // width is 0.8 of the slider's height): the whole knob can be grabbed.
    if (dynamic_cast<const Slider*>(&w)) r.w += r.h * 0.9f;
    return r;
}

Widget* WidgetStack::hit(const Scene& scene, float x, float y) {
    auto stack = collect(scene);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (takesTouches(**it) && !(*it)->worldSpace && touchRect(**it).contains(x, y)) return *it;
    return nullptr;
}

}  // namespace tombola::engine
