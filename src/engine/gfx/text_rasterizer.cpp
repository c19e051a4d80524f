#include "engine/gfx/text_rasterizer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/gfx/font_locator.hpp"

namespace tombola::engine {

TextRasterizer::TextRasterizer(std::string regularPath, std::string boldPath) {
    paths_[0] = regularPath.empty() ? FontLocator::find(false) : std::move(regularPath);
    paths_[1] = boldPath.empty() ? FontLocator::find(true) : std::move(boldPath);
    if (paths_[1].empty()) paths_[1] = paths_[0];
    if (TTF_Init() != 0) {
        Log::error(std::string("text: SDL_ttf did not start (") + TTF_GetError() + "); texts are not drawn");
        return;
    }
    ready_ = true;
    if (paths_[0].empty()) {
        Log::error("text: no DejaVu Sans font found (install fonts-dejavu-core); texts are not drawn");
        complained_ = true;
    }
}

TextRasterizer::~TextRasterizer() {
    for (auto& sizes : fonts_)
        for (auto& [size, f] : sizes)
            if (f) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

TTF_Font* TextRasterizer::font(int pixelSize, bool bold) {
    auto& sizes = fonts_[bold ? 1 : 0];
    auto it = sizes.find(pixelSize);
    if (it != sizes.end()) return it->second;
    const std::string& path = paths_[bold ? 1 : 0];
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!f && !complained_) {
        Log::error("text: cannot open the font " + path + " (" + TTF_GetError() + "); texts are not drawn");
        complained_ = true;
    }
    sizes[pixelSize] = f;
    return f;
}

RgbaImage TextRasterizer::render(std::string_view utf8, int pixelSize, Align align, bool bold) {
    if (!ready_ || utf8.empty()) return {};
    pixelSize = std::clamp(pixelSize, 4, 512);
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return {};
    TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_CENTER);
    std::string text(utf8);
    // A wrap length of 0 breaks lines at "\n" only.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!glyphs) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return {};
    RgbaImage out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, out.bytes().begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace tombola::engine
