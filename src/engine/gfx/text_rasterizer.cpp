/*
 * Turns UTF-8 text into white pictures on a clear ground through SDL_ttf, and breaks long lines by
 * measured width. The constructor settles a font path for each weight and starts the library;
 * font() then opens each size on first use and keeps it until destruction. Both wrap and render
 * depend on ready_ and that cache. Without a usable font, wrap hands the text back unchanged and
 * render gives an empty picture.
 */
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
        Log::error(std::string("text: SDL_ttf did not start (") + TTF_GetError() +
                   "); texts are not drawn");
        return;
    }
    // Set only after a successful start: the destructor pairs TTF_Quit with it, and wrap and
    // render return early without it.
    ready_ = true;
    if (paths_[0].empty()) {
        Log::error(
            "text: no DejaVu Sans font found (install fonts-dejavu-core); texts are not drawn");
        complained_ = true;
    }
}

TextRasterizer::~TextRasterizer() {
    // Fonts must be closed before TTF_Quit, and an entry is null where opening failed.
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
        Log::error("text: cannot open the font " + path + " (" + TTF_GetError() +
                   "); texts are not drawn");
        complained_ = true;
    }
    // A failed open is cached as null too, so later calls for that size and weight do not try the
    // file again.
    sizes[pixelSize] = f;
    return f;
}

std::string TextRasterizer::wrap(std::string_view utf8, int pixelSize, int maxWidth, bool bold) {
    if (!ready_ || utf8.empty() || maxWidth <= 0) return std::string(utf8);
    TTF_Font* f = font(std::clamp(pixelSize, 4, 512), bold);
    if (!f) return std::string(utf8);
    auto width = [f](const std::string& s) {
        int w = 0, h = 0;
        // A failed measurement counts as 0, so it does not force a break.
        return TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 ? w : 0;
    };
    std::string out;
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string line;
        size_t i = start;
        while (i < end) {
            size_t space = utf8.find(' ', i);
            if (space == std::string_view::npos || space > end) space = end;
            std::string word(utf8.substr(i, space - i));
            std::string longer = line.empty() ? word : line + " " + word;
            // A break needs a line that already has text, so a single word wider than maxWidth
            // stays whole. If "one two" fits and "one two three" does not, out gains "one two" and
            // the next line starts with "three".
            if (!line.empty() && width(longer) > maxWidth) {
                out += line + "\n";
                line = word;
            } else {
                line = longer;
            }
            i = space + 1;
        }
        out += line;
        if (end >= utf8.size()) break;
        out += "\n";
        start = end + 1;
    }
    return out;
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
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!glyphs) return {};
    // RGBA32 means red, green, blue, alpha in byte order on either endianness, matching RgbaImage.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return {};
    RgbaImage out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // A surface's pitch can exceed w * 4 bytes, so rows are copied one by one into the tightly
        // packed picture.
        const auto* row =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4,
                  out.bytes().begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace tombola::engine
