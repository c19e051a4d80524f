// The web build's fonts are cut down to the glyphs the app shows: every text
// of the four languages, every character in the sources (button symbols such
// as "×" and "◎", accented capitals) and what a caller may type must still
// have its glyph, and lay out as wide as with the whole font.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "adverts/advert_texts.hpp"
#include "core/notice_texts.hpp"
#include "hall/hall_texts.hpp"
#include "menu/menu_texts.hpp"

namespace {

using namespace tombola;

// The code points of a UTF-8 text (a broken sequence reads as U+FFFD).
std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80         ? 1
                         : (c >> 5) == 6  ? 2
                         : (c >> 4) == 14 ? 3
                         : (c >> 3) == 30 ? 4
                                          : 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t v = n == 1 ? c : static_cast<char32_t>(c & (0x7F >> n));
        for (size_t k = 1; k < n; ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(v);
        i += n;
    }
    return out;
}

std::string hex(char32_t c) {
    std::ostringstream o;
    o << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
    return o.str();
}

class FontSubset : public ::testing::TestWithParam<const char*> {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
    void SetUp() override {
        const std::string name = GetParam();
        subset_ = TTF_OpenFont((std::string(TOMBOLA_SUBSET_FONTS) + "/" + name).c_str(), 40);
        full_ = TTF_OpenFont((std::string(TOMBOLA_FULL_FONTS) + "/" + name).c_str(), 40);
        ASSERT_NE(subset_, nullptr) << TTF_GetError();
        ASSERT_NE(full_, nullptr) << TTF_GetError();
    }
    void TearDown() override {
        if (subset_) TTF_CloseFont(subset_);
        if (full_) TTF_CloseFont(full_);
    }
    // Every character of a text shown has its glyph, and the line is as wide as with the whole
    // font.
    void expectShown(std::string_view text, const std::string& where) {
        for (char32_t c : codePoints(text)) {
            if (c == '\n') continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(subset_, c))
                << where << ": no glyph for " << hex(c) << " in \"" << text << "\"";
        }
        std::string line;
        std::istringstream lines{std::string(text)};
        while (std::getline(lines, line)) {
            if (line.empty()) continue;
            int a = 0, b = 0, h = 0;
            TTF_SizeUTF8(subset_, line.c_str(), &a, &h);
            TTF_SizeUTF8(full_, line.c_str(), &b, &h);
            EXPECT_EQ(a, b) << where << ": \"" << line << "\" lays out another width";
        }
    }
    TTF_Font* subset_ = nullptr;
    TTF_Font* full_ = nullptr;
};

TEST_P(FontSubset, EveryTranslatedTextShowsWithItsGlyphs) {
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        const std::string in = " (language " + std::to_string(lang) + ")";
        const MenuTexts* menu = MenuTexts::of(lang);
        ASSERT_NE(menu, nullptr);
        for (std::string_view t :
             {menu->texBtnContinua, menu->texBtnRepite, menu->texColorCustom, menu->texColorSelec,
              menu->texCienBolas, menu->texLoteria, menu->texDesde, menu->texHasta, menu->texAbc,
              menu->texAyuda, menu->texHistorial})
            expectShown(t, "menu" + in);
        const NoticeTexts& n = NoticeTexts::of(lang);
        for (std::string_view t : {n.typeNumber, n.threeBalls, n.reversed, n.oneLetter,
                                   n.waitAdvert, n.pressAgain, n.readBackFive, n.readBackBusy})
            expectShown(t, "notice" + in);
        const hall::HallTexts& h = hall::HallTexts::of(static_cast<Language>(lang));
        for (const char* t :
             {h.waiting, h.gameOver, h.lastTen, h.balls, h.range, h.even, h.odd, h.letters})
            expectShown(t, "hall" + in);
        expectShown(advertInLanguage("Tombola - every ball in sight, every number called.", lang),
                    "advert" + in);
    }
}

TEST_P(FontSubset, EveryCharacterInTheAppsSourcesAndAssetsHasItsGlyph) {
    // Texts built in the scenes and the help pages are written in the
    // sources; whatever they hold must be in the font.
    std::set<char32_t> seen;
    for (const char* top : {"src", "assets"})
        for (const auto& e : std::filesystem::recursive_directory_iterator(
                 std::string(TOMBOLA_SOURCE_DIR) + "/" + top)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".txt")) continue;
            std::ifstream f(e.path(), std::ios::binary);
            std::stringstream all;
            all << f.rdbuf();
            for (char32_t c : codePoints(all.str()))
                if (c > 0x7E && seen.insert(c).second) {
                    EXPECT_TRUE(TTF_GlyphIsProvided32(subset_, c))
                        << hex(c) << " (in " << e.path().filename().string() << ") has no glyph";
                }
        }
    EXPECT_TRUE(seen.count(U'×') && seen.count(U'Ñ')) << "the scan read the sources";
}

TEST_P(FontSubset, WhatACallerTypesInAnyOfTheLanguagesShows) {
    expectShown("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÑÒÓÔÕÖØÙÚÛÜŒŸ àáâãäåæçèéêëìíîïñòóôõöøùúûüœÿ", "accented letters");
    expectShown("¡¿«»“”‘’–—…·•€£ºª°±×÷ ←↑→↓ ▲▼◀▶●○◎★☆✓✔✕", "punctuation and symbols");
}

std::string fontName(const ::testing::TestParamInfo<const char*>& font) {
    return font.index == 0 ? "Regular" : "Bold";
}
INSTANTIATE_TEST_SUITE_P(WebFonts, FontSubset,
                         ::testing::Values("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"), fontName);

}  // namespace
