#pragma once
// Makes every picture the app shows from its name, on the CPU: the six ball
// face sets ("img75/42", "img90L/15", ...), plain pictures ("white",
// "circle", "ring", "roundRect", "glow", "shadow", "wood", "felt") and the
// interface's icons, flags and panels (IconPainter). Pictures are square; the
// renderer asks for the size it needs.

#include <optional>
#include <string_view>

#include "engine/gfx/ball_face_painter.hpp"
#include "engine/gfx/icon_painter.hpp"
#include "engine/gfx/rgba_image.hpp"
#include "engine/gfx/text_rasterizer.hpp"

namespace tombola::engine {

class PictureFactory {
  public:
    explicit PictureFactory(TextRasterizer& text) : faces_(text), icons_(text) {}

    // Empty for a name it does not know. Custom faces take `tint` as their
    // shell colour (white leaves them to be tinted when drawn).
    [[nodiscard]] std::optional<RgbaImage> generate(std::string_view name, int size = 256,
                                                    Color tint = colors::white) const;
    [[nodiscard]] static bool knows(std::string_view name);

  private:
    BallFacePainter faces_;
    IconPainter icons_;
};

}  // namespace tombola::engine
