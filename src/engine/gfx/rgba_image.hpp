#pragma once
// A picture in memory: rows from the top, four bytes a pixel (red, green,
// blue, alpha; alpha not premultiplied).

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace tombola::engine {

class RgbaImage {
  public:
    RgbaImage() = default;
    RgbaImage(int width, int height, Color fill = {0, 0, 0, 0});

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool empty() const { return width_ == 0 || height_ == 0; }
    [[nodiscard]] const std::vector<uint8_t>& bytes() const { return bytes_; }
    [[nodiscard]] std::vector<uint8_t>& bytes() { return bytes_; }

    [[nodiscard]] Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    // Lays `c` over the pixel with `coverage` (0..1) of its opacity.
    void blend(int x, int y, Color c, float coverage = 1.0f);
    // Lays another picture over this one with its top-left corner at (x, y),
    // each of its pixels multiplied by `tint`.
    void draw(const RgbaImage& src, int x, int y, Color tint = colors::white);
    // Number of pixels that differ from `reference` by more than `tolerance`
    // in any channel; tells a drawn area from a blank one.
    [[nodiscard]] int countDiffering(Color reference, float tolerance = 0.02f) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace tombola::engine
