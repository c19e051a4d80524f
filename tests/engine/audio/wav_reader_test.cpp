/*
 * Checks that the reader turns a WAV into mono float samples at the file's own rate, or gives an
 * error and no samples. Most tests build the bytes in memory and pass them to decode(). The tests
 * at the end use readFile() on paths that must be refused, where the kind and size of the file
 * matter more than its content.
 */
#include "engine/audio/wav_reader.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "wav_bytes.hpp"

namespace tombola::engine {
namespace {

using test::wavWith;
namespace fs = std::filesystem;

TEST(WavReader, ReadsMono16BitAtItsRate) {
    const auto bytes = wavWith([](test::WavSpec& s) {
        s.sampleRate = 11025;
        s.samples = {0, 16384, -32768, 32767};
    });
    const auto wav = WavReader::decode(bytes);
    ASSERT_TRUE(wav.ok()) << wav.error;
    EXPECT_EQ(wav.sampleRate, 11025);
    ASSERT_EQ(wav.samples.size(), 4u);
    // 16-bit values are divided by 32768, so 16384 gives 0.5 and -32768 gives exactly -1.
    EXPECT_FLOAT_EQ(wav.samples[1], 0.5f);
    EXPECT_FLOAT_EQ(wav.samples[2], -1.0f);
}

TEST(WavReader, MixesStereoDownToMono) {
    const auto bytes = wavWith([](test::WavSpec& s) {
        s.channels = 2;
        // Two frames of left and right. The first averages 0.5 and 0 to 0.25, the second keeps
        // -0.5 because both sides agree.
        s.samples = {16384, 0, -16384, -16384};
    });
    const auto wav = WavReader::decode(bytes);
    ASSERT_TRUE(wav.ok()) << wav.error;
    ASSERT_EQ(wav.samples.size(), 2u);
    EXPECT_FLOAT_EQ(wav.samples[0], 0.25f);
    EXPECT_FLOAT_EQ(wav.samples[1], -0.5f);
}

TEST(WavReader, SkipsOtherChunksIncludingPadding) {
    const auto wav = WavReader::decode(wavWith([](test::WavSpec& s) {
        s.samples = {100, 200};
        // Puts a 3-byte chunk and its pad byte before the format. A reader that ignored the
        // padding would be one byte off and miss "fmt ".
        s.oddChunkFirst = true;
    }));
    ASSERT_TRUE(wav.ok()) << wav.error;
    EXPECT_EQ(wav.samples.size(), 2u);
}

TEST(WavReader, TakesWhatATruncatedDataChunkHolds) {
    auto bytes = wavWith([](test::WavSpec& s) { s.samples = {1000, 2000, 3000, 4000}; });
    // The chunk header still promises 8 bytes while 5 are left, so the reader has to go by what is
    // really there.
    bytes.resize(bytes.size() - 3);  // two whole samples and half of a third remain
    const auto wav = WavReader::decode(bytes);
    ASSERT_TRUE(wav.ok()) << wav.error;
    EXPECT_EQ(wav.samples.size(), 2u);
}

struct BadCase {
    // Becomes part of the test name, so it may hold only letters, digits and underscores.
    const char* label;
    std::vector<std::byte> bytes;
};

// Takes the characters as they are, without a terminating zero.
std::vector<std::byte> text(const std::string& s) {
    std::vector<std::byte> out;
    for (char c : s) out.push_back(std::byte(c));
    return out;
}

class WavReaderRefuses : public ::testing::TestWithParam<BadCase> {};

// An error must leave nothing behind: a caller that looked only at the samples would find none.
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
                      BadCase{"riff_header_only", wavWith([](test::WavSpec& s) {
                                  // With both chunks left out, 12 bytes remain: "RIFF", the size
                                  // and "WAVE".
                                  s.withFormat = false;
                                  s.withData = false;
                              })},
                      BadCase{"float_of_16_bits", wavWith([](test::WavSpec& s) {
                                  // Tag 3 stands for floating point, but the header keeps the
                                  // default of 16 bits per sample.
                                  s.formatTag = 3;
                                  s.samples = {1, 2};
                              })},
                      BadCase{"unknown_format", wavWith([](test::WavSpec& s) {
                                  s.formatTag = 0x1234;
                                  s.samples = {1, 2};
                              })},
                      BadCase{"zero_rate", wavWith([](test::WavSpec& s) {
                                  // Length is samples divided by rate, so a rate of zero has no
                                  // meaningful length.
                                  s.sampleRate = 0;
                                  s.samples = {1, 2};
                              })},
                      BadCase{"one_hertz", wavWith([](test::WavSpec& s) {
                                  // Two samples at 1 Hz last 2 seconds, far less than the too long
                                  // case below, so here it is the rate that has to be refused.
                                  s.sampleRate = 1;
                                  s.samples = {1, 2};
                              })},
                      BadCase{"no_format_chunk", wavWith([](test::WavSpec& s) {
                                  // The samples are present, but nothing says how to read them.
                                  s.samples = {1, 2};
                                  s.withFormat = false;
                              })},
                      BadCase{"no_data_chunk", wavWith([](test::WavSpec& s) {
                                  s.samples = {1, 2};
                                  // The samples set above are not written, because wavBytes()
                                  // skips the whole data chunk.
                                  s.withData = false;
                              })},
                      BadCase{"no_samples", wavWith([](test::WavSpec& s) { s.samples = {}; })},
                      // 16 s at 4 kHz: longer than any called number.
                      BadCase{"too_long", wavWith([](test::WavSpec& s) {
                                  s.sampleRate = 4000;
                                  s.samples.assign(64000, 1000);
                              })}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

// A WAV of any sample layout, from raw data bytes.
std::vector<std::byte> rawWav(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                              std::uint16_t bits, const std::vector<std::uint8_t>& data) {
    // wavBytes() can only write 16-bit samples, so the same layout is built here around data bytes
    // that the caller has already encoded.
    std::vector<std::byte> body;
    test::putTag(body, "WAVE");
    test::putTag(body, "fmt ");
    test::putU32(body, 16);
    test::putU16(body, tag);
    test::putU16(body, channels);
    test::putU32(body, rate);
    // Bytes per frame: 3 for 24-bit mono, 12 for three channels of 32-bit float.
    const auto block = static_cast<std::uint16_t>(channels * bits / 8);
    test::putU32(body, rate * block);
    test::putU16(body, block);
    test::putU16(body, bits);
    test::putTag(body, "data");
    test::putU32(body, static_cast<std::uint32_t>(data.size()));
    for (auto b : data) body.push_back(std::byte(b));
    // Chunks take an even number of bytes. The three 8-bit samples of the first case need this
    // pad, which the size above does not count.
    if (data.size() % 2) body.push_back(std::byte{0});
    std::vector<std::byte> out;
    test::putTag(out, "RIFF");
    test::putU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<std::uint8_t> floatBytes(std::initializer_list<float> values) {
    std::vector<std::uint8_t> out;
    for (float v : values) {
        std::uint8_t b[4];
        // Copies the float's bits in the order of the host, which is the WAV order on a
        // little-endian machine.
        std::memcpy(b, &v, 4);
        out.insert(out.end(), b, b + 4);
    }
    return out;
}

// What recording apps write: 8-bit, 24-bit and float samples, more than two
// channels; all come out as mono floats at the file's rate.
TEST(WavReader, ReadsTheSampleFormatsRecordersWrite) {
    struct Case {
        const char* name;
        std::vector<std::byte> bytes;
        std::vector<float> expected;
    };
    // Expected values by hand: 8-bit samples are centred on 128, so 192 gives 64/128 = 0.5 and 0
    // gives -1. The 24-bit bytes 00 00 40 are 0x400000, half of full scale, and 00 00 C0 is the
    // same with a minus sign. With three channels, -0.6, 0 and 0 average to -0.2.
    const Case cases[] = {
        {"8-bit unsigned", rawWav(1, 1, 8000, 8, {128, 192, 0}), {0.0f, 0.5f, -1.0f}},
        {"24-bit", rawWav(1, 1, 44100, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}), {0.5f, -0.5f}},
        {"32-bit float", rawWav(3, 1, 48000, 32, floatBytes({0.25f, -0.75f})), {0.25f, -0.75f}},
        {"three channels",
         rawWav(3, 3, 22050, 32, floatBytes({0.3f, 0.3f, 0.3f, -0.6f, 0.0f, 0.0f})),
         {0.3f, -0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto wav = WavReader::decode(c.bytes);
        ASSERT_TRUE(wav.ok()) << wav.error;
        // Must be fatal, since the loop below indexes the decoded samples by the expected count.
        ASSERT_EQ(wav.samples.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(wav.samples[i], c.expected[i], 1e-3f) << i;
    }
}

// Only a regular file is read, and only up to the size limit: a folder, a
// device, a pipe or a huge file is refused at once (none is read or waited on).
TEST(WavReader, ReadsOnlyARegularFileOfBoundedSize) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("tombola-wav-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Creates the test folder and, inside it, a folder that has the name of a WAV file.
    fs::create_directories(dir / "folder.wav");
    ::mkfifo((dir / "pipe.wav").c_str(), 0600);
    fs::create_symlink("/dev/zero", dir / "zero.wav");
    {
        // The inner block closes the stream, so the buffered bytes are in the file before it is
        // resized.
        std::ofstream big(dir / "big.wav", std::ios::binary);
        // A valid start of file, so that the size is what gets it refused.
        const auto head = wavWith([](test::WavSpec& s) { s.samples = {1, 2}; });
        big.write(reinterpret_cast<const char*>(head.data()),
                  static_cast<std::streamsize>(head.size()));
    }
    fs::resize_file(dir / "big.wav", 500u << 20);  // sparse: takes no room on the disk
    // "none.wav" is not created and stands for a missing file.
    for (const char* name : {"folder.wav", "pipe.wav", "zero.wav", "big.wav", "none.wav"}) {
        const auto wav = WavReader::readFile(dir / name);
        EXPECT_FALSE(wav.ok()) << name;
        EXPECT_TRUE(wav.samples.empty()) << name;
    }
    // Removes the link itself and leaves the device it points to alone.
    fs::remove_all(dir);
}

TEST(WavReader, MissingFileIsAnErrorNotAThrow) {
    // An exception would fail the test here, so the error has to come back in the result.
    const auto wav = WavReader::readFile("/nonexistent/tombola/none.wav");
    EXPECT_FALSE(wav.ok());
}

}  // namespace
}  // namespace tombola::engine
