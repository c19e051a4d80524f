#pragma once
// Smooth-edged shapes drawn into an RgbaImage on the CPU: the pieces the
// ball faces and the interface pictures are made of. Coordinates are pixels,
// y down; edges are softened over one pixel.

#include <functional>
#include <utility>
#include <vector>

#include "engine/gfx/rgba_image.hpp"

namespace tombola::engine {

class Canvas {
  public:
    explicit Canvas(RgbaImage& target) : image_(&target) {}

    void fillCircle(float cx, float cy, float radius, Color c);
    void fillRing(float cx, float cy, float outer, float inner, Color c);
    void fillRoundRect(float x, float y, float w, float h, float radius, Color c);
    // A disc whose colour runs from `centre` to `edge`.
    void fillRadial(float cx, float cy, float radius, Color centre, Color edge);
    // A disc whose colour at each pixel comes from `shade(x, y)`.
    void fillCircleWith(float cx, float cy, float radius,
                        const std::function<Color(float, float)>& shade);
    // A filled polygon (any winding; crossing edges use even-odd), edges
    // smoothed by 4x4 samples a pixel.
    void fillPolygon(const std::vector<std::pair<float, float>>& points, Color c);
    // A straight band (used to underline a 6 or a 9).
    void fillRect(float x, float y, float w, float h, Color c) {
        fillRoundRect(x, y, w, h, 0.0f, c);
    }

  private:
    RgbaImage* image_;
};

}  // namespace tombola::engine
