/*
 * Converts between a centre-and-size box and its edges, and tests points against it.
 */
#pragma once
// A rectangle of the interface: centre and size, y down.

namespace tombola::engine {

struct Rect {
    float x = 0, y = 0;  // centre
    float w = 0, h = 0;
    // All four edges count as inside, so a point on a border shared by two rectangles is in both.
    [[nodiscard]] bool contains(float px, float py) const {
        return px >= x - w / 2 && px <= x + w / 2 && py >= y - h / 2 && py <= y + h / 2;
    }
    [[nodiscard]] float left() const { return x - w / 2; }
    [[nodiscard]] float right() const { return x + w / 2; }
    [[nodiscard]] float top() const { return y - h / 2; }
    [[nodiscard]] float bottom() const { return y + h / 2; }
    [[nodiscard]] bool empty() const { return w <= 0 || h <= 0; }
    // Edges 10, 20, 30, 60 give centre (20, 40) and size 20 by 40. Swapped edges give a negative
    // size, which empty() reports as true.
    static Rect edges(float l, float t, float r, float b) {
        return {(l + r) / 2, (t + b) / 2, r - l, b - t};
    }
};

}  // namespace tombola::engine
