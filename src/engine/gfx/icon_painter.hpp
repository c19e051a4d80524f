#pragma once
// The interface's own pictures: icons laid on buttons ("icon/menu",
// "icon/back", "icon/sound", "icon/clock", "icon/grip", "icon/list"), the
// language flags ("ui/banderaIngles" ...), the x1 / x2 marks ("ui/por1",
// "ui/por2"), the board's rings and discs, and a plain rounded face for every
// panel name (see InterfaceArt). Icons are white, to be tinted.

#include <optional>
#include <string_view>

#include "engine/gfx/rgba_image.hpp"
#include "engine/gfx/text_rasterizer.hpp"

namespace tombola::engine {

class IconPainter {
  public:
    explicit IconPainter(TextRasterizer& text) : text_(&text) {}
    [[nodiscard]] static bool knows(std::string_view name);
    // Names it paints as a picture of their own (icons, flags, discs), not as a panel.
    [[nodiscard]] static bool drawsPicture(std::string_view name);
    [[nodiscard]] std::optional<RgbaImage> paint(std::string_view name, int size) const;

  private:
    TextRasterizer* text_;
};

}  // namespace tombola::engine
