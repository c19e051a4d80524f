#pragma once
// Base of the interface elements: a rectangle in the interface space
// (engine/gfx/screen_fit.hpp) (centre and size, y down) and whether it takes touches. The layer an
// element belongs to is its nearest ancestor Layer.

#include "engine/core/component.hpp"
#include "engine/core/rect.hpp"

namespace tombola::engine {

class Widget : public Component {
  public:
    Rect rect;
    // Draw order among widgets of a layer: higher is on top.
    int order = 0;
    // Drawn in the scene at the object's transform instead of on the screen;
    // rect.w and rect.h are then its size in world units.
    bool worldSpace = false;
    [[nodiscard]] bool wantsUpdate() const override { return false; }
    // Active, enabled and on a layer that is shown.
    [[nodiscard]] bool drawn() const;
    // The rectangle on the reference screen, moved by the offsets of every
    // layer above it (panels slide by moving their layer).
    [[nodiscard]] Rect screenRect() const;
};

// A display layer that can be hidden as a whole.
class Layer : public Component {
    TOMBOLA_COMPONENT(Layer)
  public:
    bool shown = true;
    int depth = 0;                   // higher layers are drawn over lower ones and hit first
    float offsetX = 0, offsetY = 0;  // moves every widget below it
    [[nodiscard]] bool wantsUpdate() const override { return false; }
};

}  // namespace tombola::engine
