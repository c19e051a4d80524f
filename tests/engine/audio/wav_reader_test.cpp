#include <gtest/gtest.h>

#include "engine/audio/wav_reader.hpp"
#include "wav_bytes.hpp"

namespace tombola::engine {
namespace {

using test::wavWith;

TEST(WavReader, ReadsMono16BitAtItsRate) {
    const auto bytes = wavWith([](test::WavSpec& s) { s.sampleRate = 11025; s.samples = {0, 16384, -32768, 32767}; });
    const auto wav = WavReader::decode(bytes);
    ASSERT_TRUE(wav.ok()) << wav.error;
    EXPECT_EQ(wav.sampleRate, 11025);
    ASSERT_EQ(wav.samples.size(), 4u);
    EXPECT_FLOAT_EQ(wav.samples[1], 0.5f);
    EXPECT_FLOAT_EQ(wav.samples[2], -1.0f);
}

TEST(WavReader, MixesStereoDownToMono) {
    const auto bytes = wavWith([](test::WavSpec& s) { s.channels = 2; s.samples = {16384, 0, -16384, -16384}; });
    const auto wav = WavReader::decode(bytes);
    ASSERT_TRUE(wav.ok()) << wav.error;
    ASSERT_EQ(wav.samples.size(), 2u);
    EXPECT_FLOAT_EQ(wav.samples[0], 0.25f);
    EXPECT_FLOAT_EQ(wav.samples[1], -0.5f);
}

TEST(WavReader, SkipsOtherChunksIncludingPadding) {
    const auto wav = WavReader::decode(wavWith([](test::WavSpec& s) { s.samples = {100, 200}; s.oddChunkFirst = true; }));
    ASSERT_TRUE(wav.ok()) << wav.error;
    EXPECT_EQ(wav.samples.size(), 2u);
}

TEST(WavReader, TakesWhatATruncatedDataChunkHolds) {
    auto bytes = wavWith([](test::WavSpec& s) { s.samples = {1000, 2000, 3000, 4000}; });
    bytes.resize(bytes.size() - 3);  // two whole samples and half of a third remain
    const auto wav = WavReader::decode(bytes);
    ASSERT_TRUE(wav.ok()) << wav.error;
    EXPECT_EQ(wav.samples.size(), 2u);
}

struct BadCase {
    const char* label;
    std::vector<std::byte> bytes;
};

std::vector<std::byte> text(const std::string& s) {
    std::vector<std::byte> out;
    for (char c : s) out.push_back(std::byte(c));
    return out;
}

class WavReaderRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(WavReaderRefuses, WithAReasonAndNoSamples) {
    const auto wav = WavReader::decode(GetParam().bytes);
    EXPECT_FALSE(wav.ok());
    EXPECT_FALSE(wav.error.empty());
    EXPECT_TRUE(wav.samples.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WavReaderRefuses,
    ::testing::Values(BadCase{"empty", {}},
                      BadCase{"not_riff", text("this is not a wave file at all")},
                      BadCase{"riff_header_only", wavWith([](test::WavSpec& s) { s.withFormat = false; s.withData = false; })},
                      BadCase{"float_format", wavWith([](test::WavSpec& s) { s.formatTag = 3; s.samples = {1, 2}; })},
                      BadCase{"eight_bit", wavWith([](test::WavSpec& s) { s.bitsPerSample = 8; s.samples = {1, 2}; })},
                      BadCase{"twenty_four_bit", wavWith([](test::WavSpec& s) { s.bitsPerSample = 24; s.samples = {1, 2, 3}; })},
                      BadCase{"three_channels", wavWith([](test::WavSpec& s) { s.channels = 3; s.samples = {1, 2, 3}; })},
                      BadCase{"zero_rate", wavWith([](test::WavSpec& s) { s.sampleRate = 0; s.samples = {1, 2}; })},
                      BadCase{"no_format_chunk", wavWith([](test::WavSpec& s) { s.samples = {1, 2}; s.withFormat = false; })},
                      BadCase{"no_data_chunk", wavWith([](test::WavSpec& s) { s.samples = {1, 2}; s.withData = false; })},
                      BadCase{"no_samples", wavWith([](test::WavSpec& s) { s.samples = {}; })}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST(WavReader, MissingFileIsAnErrorNotAThrow) {
    const auto wav = WavReader::readFile("/nonexistent/tombola/none.wav");
    EXPECT_FALSE(wav.ok());
}

}  // namespace
}  // namespace tombola::engine
