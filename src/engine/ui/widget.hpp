#pragma once
// Base of the interface elements: a rectangle on the 1920x1080 reference
// screen (centre and size, y down) and whether it takes touches. The layer an
// element belongs to is its nearest ancestor Layer.

#include "engine/core/component.hpp"

namespace tombola::engine {

struct Rect {
    float x = 0, y = 0;  // centre
    float w = 0, h = 0;
    [[nodiscard]] bool contains(float px, float py) const {
        return px >= x - w / 2 && px <= x + w / 2 && py >= y - h / 2 && py <= y + h / 2;
    }
};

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
    int depth = 0;  // higher layers are drawn over lower ones and hit first
    float offsetX = 0, offsetY = 0;  // moves every widget below it
    [[nodiscard]] bool wantsUpdate() const override { return false; }
};

}  // namespace tombola::engine
