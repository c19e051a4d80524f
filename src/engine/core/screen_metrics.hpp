#pragma once
// What the app knows of the window the game is shown in: its size in
// density-independent pixels (CSS pixels on the web), the device pixels per
// such pixel, and the edges the device keeps for itself (notches, rounded
// corners, the home bar), also in density-independent pixels.

#include <algorithm>
#include <cmath>

namespace tombola::engine {

struct ScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

struct ScreenMetrics {
    float width = 1920, height = 1080;
    float pixelRatio = 1;
    ScreenInsets safe;
    bool operator==(const ScreenMetrics&) const = default;
    [[nodiscard]] float pixelWidth() const { return width * pixelRatio; }
    [[nodiscard]] float pixelHeight() const { return height * pixelRatio; }

    // The display's scale from its dots per inch, to a quarter: 96 is 1,
    // 192 is 2; an unknown or lower density counts as 1.
    static float dpiScale(float dpi) {
        if (!(dpi > 0)) return 1.0f;
        return std::clamp(std::round(dpi / 96.0f * 4.0f) / 4.0f, 1.0f, 4.0f);
    }
    // A desktop window: its size as the window system gives it, its
    // drawable's width in device pixels and the display's dots per inch.
    // Where the drawable is larger, the window's size is already in
    // density-independent points; otherwise its pixels are the display's
    // and its scale turns them into density-independent ones.
    static ScreenMetrics ofWindow(int windowW, int windowH, int drawableW, float dpi) {
        ScreenMetrics m;
        if (windowW < 1 || windowH < 1) return m;
        const float hi = static_cast<float>(drawableW) / static_cast<float>(windowW);
        if (hi > 1.01f) {
            m.width = static_cast<float>(windowW), m.height = static_cast<float>(windowH),
            m.pixelRatio = hi;
        } else {
            const float s = dpiScale(dpi);
            m.width = static_cast<float>(windowW) / s, m.height = static_cast<float>(windowH) / s,
            m.pixelRatio = s;
        }
        return m;
    }
};

}  // namespace tombola::engine
