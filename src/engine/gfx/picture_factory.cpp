#include "engine/gfx/picture_factory.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/gfx/canvas.hpp"
#include "engine/gfx/picture_name.hpp"

namespace tombola::engine {

namespace {

constexpr std::array<std::string_view, 11> kInterface{
    "white", "circle", "ring",    "roundRect",     "glow",         "shadow",
    "wood",  "felt",   "hueRing", "shadeTriangle", "whiteTriangle"};

Color hue(float h) {
    h = (h - std::floor(h)) * 6.0f;
    const float f = h - std::floor(h);
    switch (static_cast<int>(std::floor(h)) % 6) {
        case 0:
            return {1, f, 0, 1};
        case 1:
            return {1 - f, 1, 0, 1};
        case 2:
            return {0, 1, f, 1};
        case 3:
            return {0, 1 - f, 1, 1};
        case 4:
            return {f, 0, 1, 1};
        default:
            return {1, 0, 1 - f, 1};
    }
}

RgbaImage interfacePicture(std::string_view name, int size) {
    const float s = static_cast<float>(size), c = s * 0.5f;
    RgbaImage img(size, size);
    Canvas canvas(img);
    if (name == "white") {
        img = RgbaImage(size, size, colors::white);
    } else if (name == "circle") {
        canvas.fillCircle(c, c, c - 0.5f, colors::white);
    } else if (name == "ring") {
        canvas.fillRing(c, c, c - 0.5f, c * 0.82f, colors::white);
    } else if (name == "roundRect") {
        canvas.fillRoundRect(0, 0, s, s, s * 0.22f, colors::white);
    } else if (name == "glow") {
        canvas.fillRadial(c, c, c, {1, 1, 1, 1}, {1, 1, 1, 0});
    } else if (name == "shadow") {
        canvas.fillRadial(c, c, c, {0, 0, 0, 0.55f}, {0, 0, 0, 0});
    } else if (name == "hueRing") {
        // Hue by the angle from the top towards the right, as the colour
        // wheel reads it; the ring's inner edge is three quarters out.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float dx = (static_cast<float>(x) + 0.5f - c) / c,
                      dy = (c - static_cast<float>(y) - 0.5f) / c;
                float r = std::hypot(dx, dy);
                if (r < 0.75f || r > 1.0f) continue;
                float a = std::atan2(dx, dy) / 6.2831853f;
                img.setPixel(x, y, hue(a < 0 ? a + 1 : a));
            }
    } else if (name == "shadeTriangle" || name == "whiteTriangle") {
        // The shade triangle (hue at the top, white bottom left, black bottom
        // right) in the wheel's units over a picture half-size of 0.15, as
        // two layers that together show hue * u + white * v, the colour a
        // touch there picks: under, the hue's share of what is not white
        // (tinted by the hue); over, white with the white weight as opacity.
        const float ax = 0, ay = 0.125f, bx = -0.145f, by = -0.145f, cx = 0.145f, cy = -0.145f;
        const float den = (by - cy) * (ax - cx) + (cx - bx) * (ay - cy);
        const bool white = name == "whiteTriangle";
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float px = (static_cast<float>(x) + 0.5f - c) / c * 0.15f,
                      py = (c - static_cast<float>(y) - 0.5f) / c * 0.15f;
                float u = ((by - cy) * (px - cx) + (cx - bx) * (py - cy)) / den;
                float v = ((cy - ay) * (px - cx) + (ax - cx) * (py - cy)) / den;
                float w = 1 - u - v;
                if (u < 0 || v < 0 || w < 0) continue;
                if (white) {
                    img.setPixel(x, y, {1, 1, 1, std::clamp(v, 0.0f, 1.0f)});
                } else {
                    float k = u + w > 1e-4f ? std::clamp(u / (u + w), 0.0f, 1.0f) : 0.0f;
                    img.setPixel(x, y, {k, k, k, 1});
                }
            }
    } else if (name == "wood" || name == "felt") {
        // Grain along x for wood; a fine weave for the table cloth.
        const bool wood = name == "wood";
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float fx = static_cast<float>(x) / s, fy = static_cast<float>(y) / s;
                float k;
                if (wood) {
                    float w = fy * 30.0f + 0.6f * std::sin(fx * 6.2832f * 2.0f) +
                              0.25f * std::sin(fx * 6.2832f * 7.0f);
                    k = 0.8f + 0.2f * (0.5f + 0.5f * std::sin(w * 6.2832f)) *
                                   (0.5f + 0.5f * std::sin(w * 1.3f));
                } else {
                    k = 0.9f +
                        0.05f * std::sin(fx * 6.2832f * 64.0f) * std::sin(fy * 6.2832f * 64.0f) +
                        0.05f * std::sin((fx + fy) * 6.2832f * 9.0f);
                }
                img.setPixel(x, y, {k, k, k, 1});
            }
    }
    return img;
}

}  // namespace

bool PictureFactory::knows(std::string_view name) {
    return PictureName::parse(name).has_value() || IconPainter::knows(name) ||
           std::find(kInterface.begin(), kInterface.end(), name) != kInterface.end();
}

std::optional<RgbaImage> PictureFactory::generate(std::string_view name, int size,
                                                  Color tint) const {
    size = std::clamp(size, 8, 2048);
    if (auto ball = PictureName::parse(name)) return faces_.paint(*ball, size, tint);
    if (IconPainter::knows(name)) return icons_.paint(name, size);
    if (std::find(kInterface.begin(), kInterface.end(), name) != kInterface.end())
        return interfacePicture(name, size);
    return std::nullopt;
}

}  // namespace tombola::engine
