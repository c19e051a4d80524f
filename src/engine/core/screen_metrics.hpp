#pragma once
// What the app knows of the window the game is shown in: its size in
// density-independent pixels (CSS pixels on the web), the device pixels per
// such pixel, and the edges the device keeps for itself (notches, rounded
// corners, the home bar), also in density-independent pixels.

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
};

}  // namespace tombola::engine
