/*
 * Parses picture names into a look, a letters flag and a label, then turns them back into text.
 * One table holds accepted and refused names, and a second test spells out the whole alphabet.
 */
#include "engine/gfx/picture_name.hpp"

#include <gtest/gtest.h>

using namespace tombola::engine;

namespace {
// For a refused name only valid is compared; the remaining fields are fillers.
struct NameCase {
    const char* name;
    bool valid;
    BallLook look;
    bool letters;
    const char* label;
};
// Numbers run from 1 to 100 and letters from 1 to 27. Letter 15 is Ñ, which moves O to 16 and Z to
// 27.
const NameCase kNames[] = {
    {"img75/42", true, BallLook::Coloured, false, "42"},
    {"img90/90", true, BallLook::Wooden, false, "90"},
    {"imgCustom/100", true, BallLook::Custom, false, "100"},
    {"img75L/1", true, BallLook::Coloured, true, "A"},
    {"img90L/14", true, BallLook::Wooden, true, "N"},
    {"imgCustomL/15", true, BallLook::Custom, true, "\xC3\x91"},
    {"img75L/16", true, BallLook::Coloured, true, "O"},
    {"img75L/27", true, BallLook::Coloured, true, "Z"},
    {"img75L/28", false, BallLook::Coloured, true, ""},
    {"img75/0", false, BallLook::Coloured, false, ""},
    {"img75/101", false, BallLook::Coloured, false, ""},
    {"img75/042", false, BallLook::Coloured, false, ""},
    {"img75/4x", false, BallLook::Coloured, false, ""},
    {"img75/", false, BallLook::Coloured, false, ""},
    {"img80/5", false, BallLook::Coloured, false, ""},
    {"circle", false, BallLook::Coloured, false, ""},
};
}  // namespace

TEST(PictureName, ParsesTheSixSets) {
    for (const NameCase& c : kNames) {
        auto n = PictureName::parse(c.name);
        ASSERT_EQ(n.has_value(), c.valid) << c.name;
        if (!n) continue;
        EXPECT_EQ(n->look, c.look) << c.name;
        EXPECT_EQ(n->letters, c.letters) << c.name;
        EXPECT_EQ(n->label(), c.label) << c.name;
        // Writing the name back must give the same text, which "042" could not do if it were read
        // as 42.
        EXPECT_EQ(n->str(), c.name);
    }
}

TEST(PictureName, AlphabetHasTwentySevenLettersWithEnye) {
    std::string all;
    for (int i = 0; i < PictureName::kLetterCount; ++i) all += PictureName::letter(i);
    EXPECT_EQ(all, "ABCDEFGHIJKLMN\xC3\x91OPQRSTUVWXYZ");
    // Indices start at 0, so 27 is the first one past the end.
    EXPECT_EQ(PictureName::letter(27), "");
}
