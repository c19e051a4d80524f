/*
 * Renders short texts and judges them by their ink bounds and picture size, after checking that
 * the fonts can be found. The last test covers font paths that do not exist.
 */
#include "engine/gfx/text_rasterizer.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/gfx/ball_face_painter.hpp"
#include "engine/gfx/font_locator.hpp"

using namespace tombola::engine;

TEST(FontLocator, FindsDejaVuSans) {
    EXPECT_NE(FontLocator::find(false).find("DejaVuSans"), std::string::npos);
    EXPECT_NE(FontLocator::find(true).find("DejaVuSans-Bold"), std::string::npos);
}

TEST(TextRasterizer, AccentedCapitalsHaveTheirMarks) {
    // "Ñ" and "É" must not fall back to a box or to plain N and E: their
    // marks make them taller than the bare capitals.
    TextRasterizer text;
    ASSERT_TRUE(text.ready());
    struct Pair {
        const char* marked;
        const char* plain;
    };
    for (Pair p : {Pair{"\xC3\x91", "N"}, Pair{"\xC3\x89", "E"}}) {
        InkBounds marked = InkBounds::of(text.render(p.marked, 64));
        InkBounds plain = InkBounds::of(text.render(p.plain, 64));
        ASSERT_FALSE(marked.empty()) << p.marked;
        ASSERT_FALSE(plain.empty()) << p.plain;
        // y grows downwards, so a smaller y0 means ink that starts higher up.
        EXPECT_LT(marked.y0, plain.y0 - 4) << p.marked << " should reach higher than " << p.plain;
    }
}

TEST(TextRasterizer, LineBreaksStackLines) {
    TextRasterizer text;
    // The literal is split because A is a hex digit and would otherwise be read as part of the
    // \x91 escape.
    RgbaImage one = text.render(
        "ESPA\xC3\x91"
        "A",
        40);
    RgbaImage two = text.render(
        "ESPA\xC3\x91"
        "A\nFRAN\xC3\x87"
        "AIS",
        40);
    ASSERT_FALSE(one.empty());
    EXPECT_GT(two.height(), one.height() * 3 / 2);
}

TEST(TextRasterizer, EmptyTextIsAnEmptyPicture) {
    TextRasterizer text;
    EXPECT_TRUE(text.render("", 40).empty());
}

TEST(TextRasterizer, MissingFontIsOneLogLineAndNoCrash) {
    std::vector<std::string> lines;
    auto old = Log::setSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    {
        // Different texts and sizes are rendered, yet the font failure must be logged once, not
        // once per call.
        TextRasterizer text("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
        EXPECT_TRUE(text.render("hola", 30).empty());
        EXPECT_TRUE(text.render("otra", 31).empty());
    }
    // The sink refers to the local lines, so the old one is put back before an ASSERT can leave
    // the test.
    Log::setSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("font"), std::string::npos);
}
