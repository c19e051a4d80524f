#pragma once
// Writes a picture to a PNG file (through SDL_image). False and one log
// line when the file cannot be written.

#include <string>

#include "engine/gfx/rgba_image.hpp"

namespace tombola::render {

bool writePng(const engine::RgbaImage& image, const std::string& path);

}  // namespace tombola::render
