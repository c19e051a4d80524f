/*
 * Wraps a picture's bytes in an SDL surface and has SDL_image save it as a PNG, turning each
 * failure into one log line and false.
 */
#include "render/png_writer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.hpp"

namespace tombola::render {

bool writePng(const engine::RgbaImage& image, const std::string& path) {
    if (image.empty()) {
        engine::Log::error("screenshot: nothing to write to " + path);
        return false;
    }
    // The surface borrows the pixels without copying them, so the image must outlive it. SDL takes
    // a non-const pointer, hence the cast.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.bytes().data()),
                                                        image.width(), image.height(), 32,
                                                        image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        engine::Log::error(std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) engine::Log::error("screenshot: cannot write " + path + " (" + IMG_GetError() + ")");
    return ok;
}

}  // namespace tombola::render
