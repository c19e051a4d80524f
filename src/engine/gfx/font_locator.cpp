#include "engine/gfx/font_locator.hpp"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <filesystem>

namespace tombola::engine {

namespace {

std::string askFontconfig(bool bold) {
#ifdef __EMSCRIPTEN__
    // The web build packs the font at the first path tried; there is nothing to ask.
    (void)bold;
    return {};
#else
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string found;
    FcPattern* pattern =
        FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            FcChar8* family = nullptr;
            // Fontconfig always matches something; only a DejaVu face will do,
            // since the pictures are laid out for its metrics.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                std::string(reinterpret_cast<char*>(family)).rfind("DejaVu Sans", 0) == 0)
                found = reinterpret_cast<char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return found;
#endif
}

}  // namespace

std::string FontLocator::find(bool bold) {
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                            "/usr/share/fonts/TTF/", "/usr/local/share/fonts/"}) {
        std::error_code ec;
        std::string path = std::string(dir) + name;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return askFontconfig(bold);
}

}  // namespace tombola::engine
