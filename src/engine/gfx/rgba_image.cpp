/*
 * Stores and composites pixels as bytes while callers work in float colours. Access by coordinates
 * goes through pixel and setPixel, which apply the same bounds check, so blend and draw can run
 * past the edges without clipping first. Blending keeps the alpha unpremultiplied, and drawing a
 * picture is a blend of its pixels one at a time.
 */
#include "engine/gfx/rgba_image.hpp"

#include <algorithm>
#include <cmath>

namespace tombola::engine {

namespace {
// Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and a byte read with toFloat and stored
// again is unchanged.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
float toFloat(uint8_t b) { return static_cast<float>(b) / 255.0f; }
}  // namespace

// Negative sizes become 0, giving an empty picture; the byte count is taken from the clamped
// members, so they must stay declared before bytes_.
RgbaImage::RgbaImage(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      bytes_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    for (size_t i = 0; i < bytes_.size(); i += 4) {
        bytes_[i] = toByte(fill.r);
        bytes_[i + 1] = toByte(fill.g);
        bytes_[i + 2] = toByte(fill.b);
        bytes_[i + 3] = toByte(fill.a);
    }
}

Color RgbaImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {toFloat(bytes_[i]), toFloat(bytes_[i + 1]), toFloat(bytes_[i + 2]),
            toFloat(bytes_[i + 3])};
}

void RgbaImage::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    bytes_[i] = toByte(c.r);
    bytes_[i + 1] = toByte(c.g);
    bytes_[i + 2] = toByte(c.b);
    bytes_[i + 3] = toByte(c.a);
}

void RgbaImage::blend(int x, int y, Color c, float coverage) {
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    if (a >= 1.0f) {
        setPixel(x, y, {c.r, c.g, c.b, 1.0f});
        return;
    }
    Color d = pixel(x, y);
    float outA = a + d.a * (1.0f - a);
    if (outA <= 0.0f) return;
    // Dividing by the new alpha undoes the weighting. Half-opaque red over a clear pixel gives
    // outA 0.5 and red 0.5 / 0.5 = 1, so the colour does not darken.
    auto mix = [&](float s, float dst) { return (s * a + dst * d.a * (1.0f - a)) / outA; };
    setPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA});
}

void RgbaImage::draw(const RgbaImage& src, int x, int y, Color tint) {
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx) {
            Color s = src.pixel(sx, sy);
            if (s.a <= 0.0f) continue;
            blend(x + sx, y + sy, {s.r * tint.r, s.g * tint.g, s.b * tint.b, s.a * tint.a});
        }
}

int RgbaImage::countDiffering(Color reference, float tolerance) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Color p = pixel(x, y);
            if (std::fabs(p.r - reference.r) > tolerance ||
                std::fabs(p.g - reference.g) > tolerance ||
                std::fabs(p.b - reference.b) > tolerance ||
                std::fabs(p.a - reference.a) > tolerance)
                ++n;
        }
    return n;
}

}  // namespace tombola::engine
