#include "engine/gfx/ball_face_painter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gfx/ball_palette.hpp"
#include "engine/gfx/canvas.hpp"

namespace tombola::engine {

namespace {

Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Growth rings round a point above the face, broken up by a slow wobble, so
// each wooden ball has its own grain. The grain is the same on both sides of
// the face's upright middle line: the ball wears the face mirrored on its back
// half, and the two halves meet at the equator, where a grain that was not
// mirrored too would break off in a seam.
Color woodAt(float x, float y, float size, int seed, Color base) {
    const float across = (x - size * 0.5f) / size;  // signed: only even functions of it below
    float oy = size * (-0.3f - 0.07f * static_cast<float>(seed % 7));
    float d = std::hypot(across * size, y - oy) / size;
    float wobble = 0.035f * std::cos(across * (7.0f + static_cast<float>(seed % 5))) +
                   0.02f * std::sin(y / size * 23.0f + static_cast<float>(seed) * 0.7f);
    float ring = 0.5f + 0.5f * std::sin((d + wobble) * 70.0f);
    float fine = 0.5f + 0.5f * std::sin((d + wobble * 0.5f) * 260.0f);
    float k = 0.82f + 0.16f * ring * ring + 0.05f * fine;
    return scaled(base, k);
}

}  // namespace

InkBounds InkBounds::of(const RgbaImage& img) {
    InkBounds b{img.width(), img.height(), -1, -1};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.bytes()[(static_cast<size_t>(y) * static_cast<size_t>(img.width()) +
                             static_cast<size_t>(x)) *
                                4 +
                            3] > 24) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

bool BallFacePainter::needsUnderline(const PictureName& name) {
    if (name.letters) return false;
    std::string s = std::to_string(name.number), turned;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        switch (*it) {
            case '0':
                turned += '0';
                break;
            case '6':
                turned += '9';
                break;
            case '8':
                turned += '8';
                break;
            case '9':
                turned += '6';
                break;
            default:
                return false;
        }
    }
    return turned != s && turned[0] != '0';
}

RgbaImage BallFacePainter::paint(const PictureName& name, int size, Color tint) const {
    size = std::clamp(size, 16, 2048);
    RgbaImage img(size, size);
    Canvas canvas(img);
    const BallColours c = BallPalette::of(name, tint);
    const float s = static_cast<float>(size);
    const float centre = s * 0.5f, radius = s * 0.5f - 0.5f;

    if (name.look == BallLook::Wooden)
        canvas.fillCircleWith(centre, centre, radius, [&](float x, float y) {
            return woodAt(x, y, s, name.number, c.body);
        });
    else
        canvas.fillCircle(centre, centre, radius, c.body);

    const float disc = radius * 0.56f;
    canvas.fillCircle(centre, centre, disc + radius * 0.06f, c.rim);
    canvas.fillCircle(centre, centre, disc, c.label);

    // Fit the label inside the disc: as tall as 1.1 disc radii, narrower than
    // 1.6 of them, centred on its ink rather than on the font's line box.
    const std::string label = name.label();
    int px = static_cast<int>(disc * 1.45f);
    RgbaImage glyphs = text_->render(label, px, TextRasterizer::Align::Center, true);
    InkBounds ink = InkBounds::of(glyphs);
    if (!ink.empty()) {
        float w = static_cast<float>(ink.x1 - ink.x0 + 1),
              h = static_cast<float>(ink.y1 - ink.y0 + 1);
        float fit = std::min({1.0f, disc * 1.6f / w, disc * 1.1f / h});
        if (fit < 0.99f) {
            glyphs =
                text_->render(label, std::max(6, static_cast<int>(static_cast<float>(px) * fit)),
                              TextRasterizer::Align::Center, true);
            ink = InkBounds::of(glyphs);
        }
    }
    if (!ink.empty()) {
        const bool underline = needsUnderline(name);
        float inkW = static_cast<float>(ink.x1 - ink.x0 + 1),
              inkH = static_cast<float>(ink.y1 - ink.y0 + 1);
        float lift = underline ? inkH * 0.1f : 0.0f;
        int x = static_cast<int>(std::lround(centre - inkW * 0.5f)) - ink.x0;
        int y = static_cast<int>(std::lround(centre - inkH * 0.5f - lift)) - ink.y0;
        img.draw(glyphs, x, y, c.ink);
        if (underline) {
            float top = centre + inkH * 0.5f - lift + inkH * 0.08f;
            canvas.fillRoundRect(centre - inkW * 0.45f, top, inkW * 0.9f,
                                 std::max(2.0f, inkH * 0.09f), inkH * 0.05f, c.ink);
        }
    }
    return img;
}

}  // namespace tombola::engine
