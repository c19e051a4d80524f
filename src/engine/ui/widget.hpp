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
    [[nodiscard]] bool wantsUpdate() const override { return false; }
    // Active, enabled and on a layer that is shown.
    [[nodiscard]] bool drawn() const;
};

// A display layer that can be hidden as a whole.
class Layer : public Component {
    TOMBOLA_COMPONENT(Layer)
public:
    bool shown = true;
    int depth = 0;  // higher layers are drawn over lower ones and hit first
    [[nodiscard]] bool wantsUpdate() const override { return false; }
};

}  // namespace tombola::engine
