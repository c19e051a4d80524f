/*
 * Checks the names of voice clips in both directions: "en/42" parses into a language, a set and an
 * index, and formatting that result gives the same text back. A table feeds one test with accepted
 * and refused names. A separate test covers the text shown for a letter index.
 */
#include "engine/audio/voice_clip_name.hpp"

#include <gtest/gtest.h>

#include "engine/audio/letters.hpp"

namespace tombola::engine {
namespace {

struct NameCase {
    const char* name;
    // Empty when the name must be refused.
    std::optional<VoiceClipId> id;
};

class VoiceClipNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(VoiceClipNames, ParseAndFormatAgree) {
    const NameCase& c = GetParam();
    const auto parsed = VoiceClipName::parse(c.name);
    EXPECT_EQ(parsed, c.id) << c.name;
    // Exact text can be demanded because parsing is strict: "en/042" is refused, so 42 has one
    // accepted spelling.
    if (parsed) {
        EXPECT_EQ(VoiceClipName::format(*parsed), c.name);
    }
}

// Numbers and alphabet letters count from 1, as in "pt/1" and "abc5", while column letters count
// from 0: B is 0 and O is 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, VoiceClipNames,
    ::testing::Values(NameCase{"en/42", VoiceClipId{"en", VoiceSet::Numbers, 42}},
                      NameCase{"pt/1", VoiceClipId{"pt", VoiceSet::Numbers, 1}},
                      NameCase{"fr/100", VoiceClipId{"fr", VoiceSet::Numbers, 100}},
                      NameCase{"es/B", VoiceClipId{"es", VoiceSet::ColumnLetters, 0}},
                      NameCase{"en/O", VoiceClipId{"en", VoiceSet::ColumnLetters, 4}},
                      NameCase{"fr/abc5", VoiceClipId{"fr", VoiceSet::Letters, 5}},
                      NameCase{"es/abc27", VoiceClipId{"es", VoiceSet::Letters, 27}},
                      NameCase{"en/0", std::nullopt}, NameCase{"en/101", std::nullopt},
                      NameCase{"en/042", std::nullopt}, NameCase{"en/-4", std::nullopt},
                      NameCase{"en/4x", std::nullopt}, NameCase{"en/abc0", std::nullopt},
                      NameCase{"en/abc28", std::nullopt}, NameCase{"en/A", std::nullopt},
                      NameCase{"en/b", std::nullopt}, NameCase{"de/42", std::nullopt},
                      NameCase{"42", std::nullopt}, NameCase{"", std::nullopt},
                      NameCase{"en/", std::nullopt}));

TEST(Letters, TwentySevenWithEnyeAfterN) {
    struct Expect {
        int index;
        std::string_view letter;
    };
    // The two bytes are the UTF-8 form of the enye at index 14, which moves O to 15 and Z to 26.
    // Indices here start at 0, unlike the "abc" names, and those outside 0 to 26 give an empty
    // string.
    for (const Expect& e : {Expect{0, "A"}, Expect{13, "N"}, Expect{14, "\xC3\x91"},
                            Expect{15, "O"}, Expect{26, "Z"}, Expect{-1, ""}, Expect{27, ""}})
        EXPECT_EQ(Letters::display(e.index), e.letter) << e.index;
}

}  // namespace
}  // namespace tombola::engine
