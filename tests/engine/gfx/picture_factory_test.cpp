/*
 * Generates ball faces and interface pictures by name and judges them by sampling pixels, with no
 * stored reference images. Most ball tests go through the fixture's make, which draws at 128 by
 * 128, so the fixed coordinates in them hold for that size only. Comparisons use tolerances, to
 * let small differences in drawing pass. The last test asks the face painter directly which
 * numbers need an underline.
 */
#include "engine/gfx/picture_factory.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "engine/gfx/ball_palette.hpp"

using namespace tombola::engine;

namespace {

class PictureFactoryTest : public ::testing::Test {
  protected:
    TextRasterizer text;
    // Built from text, so text must be declared first: members are constructed in order of
    // declaration.
    PictureFactory factory{text};

    RgbaImage make(const char* name, Color tint = colors::white) {
        auto img = factory.generate(name, 128, tint);
        // An ASSERT cannot be used in a function that returns a value, so a missing picture is
        // recorded as a failure and an empty image is handed back.
        EXPECT_TRUE(img.has_value()) << name;
        return img ? *img : RgbaImage{};
    }
};

// Counts a pixel once if at least one of its four channels differs by more than 8 steps out of
// 255. Images of different size give -1, which fails a caller's "more than 50" check.
int differingPixels(const RgbaImage& a, const RgbaImage& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.bytes().size(); i += 4)
        for (size_t k = 0; k < 4; ++k)
            if (std::abs(int(a.bytes()[i + k]) - int(b.bytes()[i + k])) > 8) {
                ++n;
                break;
            }
    return n;
}

// Alpha is not compared; callers to whom it matters test it separately.
bool near(Color a, Color b, float tol = 0.03f) {
    return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
}

}  // namespace

TEST_F(PictureFactoryTest, NeighbouringNumbersHaveDifferentFaces) {
    for (auto [a, b] : {std::pair{"img75/42", "img75/43"},
                        {"img90/6", "img90/9"},
                        {"imgCustom/1", "imgCustom/7"},
                        {"img75L/14", "img75L/15"}})
        EXPECT_GT(differingPixels(make(a), make(b)), 50) << a << " vs " << b;
}

TEST_F(PictureFactoryTest, ShellTakesTheColumnColour) {
    // A point on the shell between the rim and the edge.
    struct Case {
        const char* name;
        int column;
    };
    // The cases sit on the column borders. Columns hold 15 numbers, (n - 1) / 15 in whole numbers,
    // so 15 gives 0 and 16 gives 1, but the last takes all from 76 up: 100 would give 6 and is
    // held at 5.
    for (Case c : {Case{"img75/1", 0},
                   {"img75/15", 0},
                   {"img75/16", 1},
                   {"img75/30", 1},
                   {"img75/31", 2},
                   {"img75/46", 3},
                   {"img75/60", 3},
                   {"img75/61", 4},
                   {"img75/75", 4},
                   {"img75/76", 5},
                   {"img75/100", 5}}) {
        RgbaImage img = make(c.name);
        Color shell = img.pixel(64, 6);
        EXPECT_TRUE(near(shell, BallPalette::columnColour(c.column))) << c.name;
        EXPECT_GT(shell.a, 0.99f);
    }
    // Without this, a palette with the same colour in several columns would still pass the loop
    // above.
    std::set<std::tuple<float, float, float>> distinct;
    for (int col = 0; col < 6; ++col) {
        Color k = BallPalette::columnColour(col);
        distinct.insert({k.r, k.g, k.b});
    }
    EXPECT_EQ(distinct.size(), 6u);
}

TEST_F(PictureFactoryTest, CornersAreClearAndTheMiddleIsLight) {
    RgbaImage img = make("img75/42");
    EXPECT_LT(img.pixel(0, 0).a, 0.01f);
    EXPECT_LT(img.pixel(127, 127).a, 0.01f);
    // The label disc is light; some of it is covered by dark ink.
    int dark = 0;
    // The square is 48 by 48, or 2304 pixels, around the centre.
    for (int y = 40; y < 88; ++y)
        for (int x = 40; x < 88; ++x)
            if (img.pixel(x, y).r < 0.3f) ++dark;
    EXPECT_GT(dark, 80);
}

TEST_F(PictureFactoryTest, CustomFacesTakeTheTint) {
    Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    EXPECT_TRUE(near(make("imgCustom/5", red).pixel(64, 6), red));
    EXPECT_TRUE(near(make("imgCustom/5", blue).pixel(64, 6), blue));
    EXPECT_TRUE(near(make("imgCustomL/5", blue).pixel(64, 6), blue));
}

TEST_F(PictureFactoryTest, WoodenFacesShowGrain) {
    RgbaImage img = make("img90/33");
    // Starting with lo above hi makes the test fail if no opaque pixel is found, since hi - lo is
    // then -1.
    float lo = 1, hi = 0;
    for (int x = 20; x < 108; ++x) {
        Color p = img.pixel(x, 10);
        // Pixels beyond the ball or on its soft edge would widen the range without there being any
        // grain.
        if (p.a < 0.99f) continue;
        lo = std::min(lo, p.r);
        hi = std::max(hi, p.r);
    }
    EXPECT_GT(hi - lo, 0.05f);
}

// A ball wears its face on the front half and the same face mirrored left
// to right on the back half; the two meet at the equator, on the face's
// outer band. That band must read the same mirrored, or the grain breaks off
// there in a seam.
TEST_F(PictureFactoryTest, AWoodenFacesOuterBandIsTheSameMirrored) {
    for (const char* name : {"img90/1", "img90/33", "img90/58", "img90L/12"}) {
        RgbaImage img = make(name);
        const float c = 64.0f;
        int compared = 0, differing = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 64; ++x) {
                // Measured from pixel centres, so that x and 127 - x lie equally far from the
                // middle: column 0 is at 0.5 and column 127 at 127.5, both 63.5 from 64.
                const float r =
                    std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
                if (r < 44.0f || r > 62.0f) continue;  // between the label's rim and the edge
                Color a = img.pixel(x, y), b = img.pixel(127 - x, y);
                ++compared;
                if (!near(a, b, 0.02f)) ++differing;
            }
        // The half band covers about 3000 pixels, so this shows that the comparison really ran.
        EXPECT_GT(compared, 1000) << name;
        EXPECT_EQ(differing, 0) << name;
    }
    // Still a grain of its own for each ball, out on the band too.
    RgbaImage a = make("img90/40"), b = make("img90/41");
    int differing = 0;
    // In these top rows each pixel lies more than 44 from the centre, clear of the label.
    for (int y = 0; y < 16; ++y)
        for (int x = 40; x < 88; ++x)
            if (a.pixel(x, y).a > 0.99f && b.pixel(x, y).a > 0.99f &&
                !near(a.pixel(x, y), b.pixel(x, y), 0.02f))
                ++differing;
    EXPECT_GT(differing, 50);
}

TEST_F(PictureFactoryTest, InterfacePicturesAndUnknownNames) {
    for (const char* name :
         {"white", "circle", "ring", "roundRect", "glow", "shadow", "wood", "felt"}) {
        EXPECT_TRUE(PictureFactory::knows(name)) << name;
        EXPECT_TRUE(factory.generate(name, 32).has_value()) << name;
    }
    RgbaImage ring = *factory.generate("ring", 64);
    EXPECT_LT(ring.pixel(32, 32).a, 0.01f) << "a ring is open in the middle";
    EXPECT_GT(ring.pixel(32, 2).a, 0.9f);
    EXPECT_FALSE(PictureFactory::knows("nothing"));
    EXPECT_FALSE(factory.generate("nothing").has_value());
}

TEST(BallFacePainter, UnderlinesOnlyNumbersThatTurnIntoOthers) {
    struct Case {
        int n;
        bool underlined;
    };
    // Turned upside down, 6 and 9 swap, 66 reads 99, 68 reads 89 and 86 reads 98. 69, 96, 88 and 8
    // read as themselves, and 60 and 90 would begin with a zero.
    for (Case c : {Case{6, true},
                   {9, true},
                   {66, true},
                   {99, true},
                   {68, true},
                   {86, true},
                   {69, false},
                   {96, false},
                   {88, false},
                   {8, false},
                   {60, false},
                   {90, false},
                   {16, false},
                   {19, false}}) {
        PictureName n{BallLook::Coloured, false, c.n};
        EXPECT_EQ(BallFacePainter::needsUnderline(n), c.underlined) << c.n;
    }
    // With the letters flag set, 6 stands for a letter, so no underline is wanted.
    EXPECT_FALSE(BallFacePainter::needsUnderline({BallLook::Coloured, true, 6}));
}
