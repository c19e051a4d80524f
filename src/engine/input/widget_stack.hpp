#pragma once
// The interface elements of a scene in the order they are drawn, bottom to
// top: by their layer's depth, then their order, then creation. Touches test
// the same list from the top, so what is seen on top is what is hit.

#include <vector>

#include "engine/core/scene.hpp"
#include "engine/ui/widget.hpp"

namespace tombola::engine {

class WidgetStack {
  public:
    // Screen widgets that are drawn now, bottom first (world-space ones are
    // drawn with the scene).
    static std::vector<Widget*> collect(const Scene& scene);
    // The depth of the nearest Layer above the widget (0 without one); a
    // nested layer gives its own depth.
    static int layerDepth(const Widget& w);
    // Buttons and sliders take touches; texts and images let them through.
    static bool takesTouches(const Widget& w);
    // The topmost widget that takes touches under the point (reference
    // coordinates), or null.
    static Widget* hit(const Scene& scene, float x, float y);
    // Where a touch takes the widget: its rectangle, and for a slider its
    // knob at either end too.
    static Rect touchRect(const Widget& w);
};

}  // namespace tombola::engine
