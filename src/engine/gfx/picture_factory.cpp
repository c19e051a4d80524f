#include "engine/gfx/picture_factory.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/gfx/canvas.hpp"
#include "engine/gfx/picture_name.hpp"

namespace tombola::engine {

namespace {

constexpr std::array<std::string_view, 8> kInterface{"white", "circle", "ring", "roundRect",
                                                     "glow",  "shadow", "wood", "felt"};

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
    } else if (name == "wood" || name == "felt") {
        // Grain along x for wood; a fine weave for the table cloth.
        const bool wood = name == "wood";
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float fx = static_cast<float>(x) / s, fy = static_cast<float>(y) / s;
                float k;
                if (wood) {
                    float w = fy * 30.0f + 0.6f * std::sin(fx * 6.2832f * 2.0f) + 0.25f * std::sin(fx * 6.2832f * 7.0f);
                    k = 0.8f + 0.2f * (0.5f + 0.5f * std::sin(w * 6.2832f)) * (0.5f + 0.5f * std::sin(w * 1.3f));
                } else {
                    k = 0.9f + 0.05f * std::sin(fx * 6.2832f * 64.0f) * std::sin(fy * 6.2832f * 64.0f) +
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

std::optional<RgbaImage> PictureFactory::generate(std::string_view name, int size, Color tint) const {
    size = std::clamp(size, 8, 2048);
    if (auto ball = PictureName::parse(name)) return faces_.paint(*ball, size, tint);
    if (IconPainter::knows(name)) return icons_.paint(name, size);
    if (std::find(kInterface.begin(), kInterface.end(), name) != kInterface.end())
        return interfacePicture(name, size);
    return std::nullopt;
}

}  // namespace tombola::engine
