#include "engine/core/log.hpp"
#include "render/png_writer.hpp"

namespace tombola::render {

// The browser build has no SDL_image and nowhere of its own to write a file;
// pictures of the page are taken by the browser (the tests' screenshots).
bool writePng(const engine::RgbaImage&, const std::string& path) {
    engine::Log::warning("screenshots are not written by the web build (" + path + ")");
    return false;
}

}  // namespace tombola::render
