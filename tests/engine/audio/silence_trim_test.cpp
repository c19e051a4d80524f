#include "engine/audio/silence_trim.hpp"

#include <gtest/gtest.h>

namespace tombola::engine {
namespace {

// At 1000 Hz the 10 ms margin is 10 samples, which keeps the cases readable.
constexpr int kRate = 1000;
constexpr std::size_t kMargin = 10;

struct TrimCase {
    const char* label;
    std::size_t lead;   // silent samples before the sound
    std::size_t sound;  // loud samples
    std::size_t tail;   // silent samples after
    float quiet;        // value of the "silent" samples
    std::size_t expectedSize;
    std::size_t expectedSoundAt;  // index of the first loud sample in the result
};

class SilenceTrimCases : public ::testing::TestWithParam<TrimCase> {};

TEST_P(SilenceTrimCases, KeepsTheSoundAndAMargin) {
    const TrimCase& c = GetParam();
    std::vector<float> samples(c.lead, c.quiet);
    samples.insert(samples.end(), c.sound, 0.5f);
    samples.insert(samples.end(), c.tail, -c.quiet);

    const auto trimmed = SilenceTrim::apply(samples, kRate);
    ASSERT_EQ(trimmed.size(), c.expectedSize);
    if (c.sound == 0) return;
    EXPECT_FLOAT_EQ(trimmed[c.expectedSoundAt], 0.5f);
    if (c.expectedSoundAt > 0) {
        EXPECT_NE(trimmed[c.expectedSoundAt - 1], 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SilenceTrimCases,
    ::testing::Values(
        TrimCase{"long_silence_both_ends", 500, 100, 700, 0.0f, 100 + 2 * kMargin, kMargin},
        TrimCase{"noise_below_threshold", 500, 100, 700, 0.009f, 100 + 2 * kMargin, kMargin},
        TrimCase{"short_lead_kept_whole", 3, 100, 500, 0.0f, 3 + 100 + kMargin, 3},
        TrimCase{"no_silence", 0, 100, 0, 0.0f, 100, 0},
        TrimCase{"all_silence", 500, 0, 0, 0.0f, 0, 0}, TrimCase{"nothing", 0, 0, 0, 0.0f, 0, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

}  // namespace
}  // namespace tombola::engine
