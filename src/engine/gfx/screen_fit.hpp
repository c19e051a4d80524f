#pragma once
// The interface's coordinate space in a window of any shape. It has the
// window's own shape and holds at least the 1920x1080 reference screen
// (landscape) or 1080x1920 (portrait), so a 16:9 window is exactly the
// reference and a wider, taller or upright one has more room along one side.
// Layouts place the controls in this space; one unit is `1 / scale` window
// pixels both ways.

namespace tombola::engine {

struct ScreenFit {
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    float windowWidth = kReferenceWidth, windowHeight = kReferenceHeight;  // pixels
    float scale = 1.0f;                    // window pixels per interface unit
    float offsetX = 0.0f, offsetY = 0.0f;  // where unit 0,0 lies, window pixels (always the corner)

    static ScreenFit of(float width, float height);

    [[nodiscard]] bool portrait() const { return windowHeight > windowWidth; }
    // The interface space's size in units.
    [[nodiscard]] float unitsWidth() const { return windowWidth / scale; }
    [[nodiscard]] float unitsHeight() const { return windowHeight / scale; }

    // Window pixels (y down) to interface units and back.
    [[nodiscard]] float toReferenceX(float windowX) const { return (windowX - offsetX) / scale; }
    [[nodiscard]] float toReferenceY(float windowY) const { return (windowY - offsetY) / scale; }
    [[nodiscard]] float toWindowX(float refX) const { return offsetX + refX * scale; }
    [[nodiscard]] float toWindowY(float refY) const { return offsetY + refY * scale; }
};

inline ScreenFit ScreenFit::of(float width, float height) {
    ScreenFit f;
    f.windowWidth = width > 1 ? width : 1;
    f.windowHeight = height > 1 ? height : 1;
    const bool upright = f.windowHeight > f.windowWidth;
    const float refW = upright ? kReferenceHeight : kReferenceWidth;
    const float refH = upright ? kReferenceWidth : kReferenceHeight;
    float sx = f.windowWidth / refW, sy = f.windowHeight / refH;
    f.scale = sx < sy ? sx : sy;
    return f;
}

}  // namespace tombola::engine
