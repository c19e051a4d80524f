#pragma once
// Turns UTF-8 text into a white picture whose alpha is the glyph coverage,
// ready to be tinted. Lines break at "\n". One rasteriser keeps its open
// fonts by pixel size. Without a font it logs one line and renders nothing.

#include <map>
#include <string>
#include <string_view>

#include "engine/gfx/rgba_image.hpp"

typedef struct _TTF_Font TTF_Font;

namespace tombola::engine {

class TextRasterizer {
  public:
    enum class Align { Left, Center, Right };

    // Empty paths: DejaVu Sans found by FontLocator.
    explicit TextRasterizer(std::string regularPath = {}, std::string boldPath = {});
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    [[nodiscard]] bool ready() const { return ready_; }
    // Empty picture for empty text or when no font could be opened.
    [[nodiscard]] RgbaImage render(std::string_view utf8, int pixelSize,
                                   Align align = Align::Center, bool bold = false);

    // The text with its lines broken at spaces so that none is wider than
    // `maxWidth` pixels at that size (a single longer word keeps its line).
    [[nodiscard]] std::string wrap(std::string_view utf8, int pixelSize, int maxWidth,
                                   bool bold = false);

  private:
    TTF_Font* font(int pixelSize, bool bold);

    std::string paths_[2];
    std::map<int, TTF_Font*> fonts_[2];
    bool ready_ = false;
    bool complained_ = false;
};

}  // namespace tombola::engine
