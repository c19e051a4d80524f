#pragma once
// Where the 1920x1080 reference screen sits in a window of any shape: scaled
// to fit whole and centred. The interface is laid out on the fitted
// rectangle; the 3D view fills the whole window and shows the reference view
// in that rectangle, with more of the scene round it on wider or taller
// screens, so a touch anywhere maps to the same ray the engine casts.

namespace tombola::engine {

struct ScreenFit {
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    float windowWidth = kReferenceWidth, windowHeight = kReferenceHeight;  // pixels
    float scale = 1.0f;                // window pixels per reference pixel
    float offsetX = 0.0f, offsetY = 0.0f;  // fitted rectangle's top-left, window pixels

    static ScreenFit of(float width, float height);

    // Window pixels (y down) to reference coordinates; may fall outside
    // 0..1920 x 0..1080 in the margins.
    [[nodiscard]] float toReferenceX(float windowX) const { return (windowX - offsetX) / scale; }
    [[nodiscard]] float toReferenceY(float windowY) const { return (windowY - offsetY) / scale; }
    [[nodiscard]] float toWindowX(float refX) const { return offsetX + refX * scale; }
    [[nodiscard]] float toWindowY(float refY) const { return offsetY + refY * scale; }
    // How much larger than the reference the window is in each direction
    // (1 along the fitted side, more along the other).
    [[nodiscard]] float spanX() const { return windowWidth / (kReferenceWidth * scale); }
    [[nodiscard]] float spanY() const { return windowHeight / (kReferenceHeight * scale); }
};

inline ScreenFit ScreenFit::of(float width, float height) {
    ScreenFit f;
    f.windowWidth = width > 1 ? width : 1;
    f.windowHeight = height > 1 ? height : 1;
    float sx = f.windowWidth / kReferenceWidth, sy = f.windowHeight / kReferenceHeight;
    f.scale = sx < sy ? sx : sy;
    f.offsetX = (f.windowWidth - kReferenceWidth * f.scale) * 0.5f;
    f.offsetY = (f.windowHeight - kReferenceHeight * f.scale) * 0.5f;
    return f;
}

}  // namespace tombola::engine
