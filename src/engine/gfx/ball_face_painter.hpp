#pragma once
// Paints a ball's face: the shell in its set's look, a light disc in the
// middle and the number or letter on it. The same face is the picture of the
// board light and the last-ten panel and, laid over the 3D sphere, the ball.

#include "engine/gfx/picture_name.hpp"
#include "engine/gfx/rgba_image.hpp"
#include "engine/gfx/text_rasterizer.hpp"

namespace tombola::engine {

class BallFacePainter {
  public:
    explicit BallFacePainter(TextRasterizer& text) : text_(&text) {}

    // A square picture `size` pixels wide; corners outside the ball are clear.
    [[nodiscard]] RgbaImage paint(const PictureName& name, int size,
                                  Color tint = colors::white) const;
    // A 6 and a 9 look alike on a tumbling ball; the ones that read as another
    // number upside down are underlined.
    static bool needsUnderline(const PictureName& name);

  private:
    TextRasterizer* text_;
};

// The smallest rectangle that holds every pixel with some opacity.
struct InkBounds {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    [[nodiscard]] bool empty() const { return x1 < x0; }
    static InkBounds of(const RgbaImage& img);
};

}  // namespace tombola::engine
