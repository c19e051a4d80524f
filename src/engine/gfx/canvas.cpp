/*
 * Draws shapes by working out how much of each nearby pixel they cover and blending the colour in
 * at that strength. Discs, rings and rounded boxes take the coverage from a signed distance at the
 * pixel's centre; polygons count sample points instead. The loops are clipped to the image first,
 * so a shape may hang over its edges.
 */
#include "engine/gfx/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace tombola::engine {

namespace {

// Coverage of a pixel by a shape whose signed distance at its centre is d
// (negative inside).
float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

struct Bounds {
    int x0, y0, x1, y1;
};

// The extra pixel on each side leaves room for the soft edge. Both ends are inclusive, and a shape
// wholly outside the image gets a last index below the first, so the callers' loops do not run.
Bounds around(const RgbaImage& img, float cx, float cy, float r) {
    return {std::max(0, static_cast<int>(std::floor(cx - r - 1))),
            std::max(0, static_cast<int>(std::floor(cy - r - 1))),
            std::min(img.width() - 1, static_cast<int>(std::ceil(cx + r + 1))),
            std::min(img.height() - 1, static_cast<int>(std::ceil(cy + r + 1)))};
}

Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

void Canvas::fillCircleWith(float cx, float cy, float radius,
                            const std::function<Color(float, float)>& shade) {
    Bounds b = around(*image_, cx, cy, radius);
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float d = std::hypot(px - cx, py - cy) - radius;
            float cov = coverage(d);
            if (cov <= 0) continue;
            Color c = shade(px, py);
            // Wholly covered by an opaque colour: no blending to work out.
            if (cov >= 1.0f && c.a >= 1.0f)
                image_->setPixel(x, y, c);
            else
                image_->blend(x, y, c, cov);
        }
}

void Canvas::fillCircle(float cx, float cy, float radius, Color c) {
    fillCircleWith(cx, cy, radius, [c](float, float) { return c; });
}

void Canvas::fillRadial(float cx, float cy, float radius, Color centre, Color edge) {
    fillCircleWith(cx, cy, radius, [&](float x, float y) {
        // Pixels on the soft rim can have centres up to half a pixel beyond the radius, hence the
        // cap at 1. The test on the radius avoids dividing by 0.
        float t = radius > 0 ? std::min(std::hypot(x - cx, y - cy) / radius, 1.0f) : 0.0f;
        return lerp(centre, edge, t);
    });
}

void Canvas::fillRing(float cx, float cy, float outer, float inner, Color c) {
    Bounds b = around(*image_, cx, cy, outer);
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            float r =
                std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // A pixel has to be inside the outer edge and outside the inner one, so the weaker
            // coverage decides.
            float cov = std::min(coverage(r - outer), coverage(inner - r));
            if (cov > 0) image_->blend(x, y, c, cov);
        }
}

void Canvas::fillRoundRect(float x, float y, float w, float h, float radius, Color c) {
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    float cx = x + w * 0.5f, cy = y + h * 0.5f;
    float hx = w * 0.5f - radius, hy = h * 0.5f - radius;
    Bounds b = around(*image_, cx, cy, std::max(w, h) * 0.5f);
    for (int py = b.y0; py <= b.y1; ++py)
        for (int px = b.x0; px <= b.x1; ++px) {
            float qx = std::fabs(static_cast<float>(px) + 0.5f - cx) - hx;
            float qy = std::fabs(static_cast<float>(py) + 0.5f - cy) - hy;
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            // Distance to the box shrunk by the radius, less the radius, which rounds the corners.
            // A 10 by 4 box with radius 1 has hx 4 and hy 1: its centre gives -1 - 1 = -2, and a
            // point 5 to the right of it gives 1 - 1 = 0, the edge itself, half covered.
            float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
            float cov = coverage(d);
            if (cov > 0) image_->blend(px, py, c, cov);
        }
}

void Canvas::fillPolygon(const std::vector<std::pair<float, float>>& points, Color c) {
    if (points.size() < 3) return;
    float minX = points[0].first, maxX = minX, minY = points[0].second, maxY = minY;
    for (auto [x, y] : points) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    auto inside = [&](float px, float py) {
        bool in = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            auto [xi, yi] = points[i];
            auto [xj, yj] = points[j];
            // Counts the edges crossed to the right of the point; an odd count means inside. The
            // first test holds just for edges whose ends lie on different sides of py, so yj - yi
            // is not 0 in the division.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    int x0 = std::max(0, static_cast<int>(std::floor(minX))),
        x1 = std::min(image_->width() - 1, static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY))),
        y1 = std::min(image_->height() - 1, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                               static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f))
                        ++hits;
            // Each pixel is blended once, by its share of samples: 8 hits give a coverage of 0.5.
            if (hits) image_->blend(x, y, c, static_cast<float>(hits) / 16.0f);
        }
}

}  // namespace tombola::engine
