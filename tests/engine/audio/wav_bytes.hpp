/*
 * Turns a WavSpec into the bytes of a RIFF file. wavWith() lets the caller change the defaults and
 * hands the spec to wavBytes(), which builds the body first and then puts the header with its size
 * in front. The put helpers append to one growing vector, so the order of calls is the file
 * layout.
 */
#pragma once

// Builds WAV files in memory for the tests: a plain 16-bit PCM writer plus knobs
// for the broken variants the reader must refuse.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tombola::engine::test {

struct WavSpec {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 16000;
    // Changes the header fields only; the samples are written as 16 bits whatever it says.
    std::uint16_t bitsPerSample = 16;
    std::vector<std::int16_t> samples;  // interleaved
    bool withFormat = true;
    bool withData = true;
    bool oddChunkFirst = false;  // an odd-sized chunk before "fmt " exercises padding
};

inline void putU16(std::vector<std::byte>& out, std::uint16_t v) {
    out.push_back(std::byte(v & 0xFF));
    out.push_back(std::byte(v >> 8));
}

inline void putU32(std::vector<std::byte>& out, std::uint32_t v) {
    // Lowest byte first, as RIFF wants: 16000 is 0x3E80 and becomes 80 3E 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(std::byte((v >> (8 * i)) & 0xFF));
}

// Reads exactly four characters, so a short tag needs its space, as in "fmt ".
inline void putTag(std::vector<std::byte>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(std::byte(tag[i]));
}

inline std::vector<std::byte> wavBytes(const WavSpec& spec) {
    std::vector<std::byte> body;
    putTag(body, "WAVE");
    if (spec.oddChunkFirst) {
        putTag(body, "LIST");
        // The size leaves out the pad byte, so a reader must step over 4 bytes to find the next
        // chunk.
        putU32(body, 3);
        for (int i = 0; i < 3; ++i) body.push_back(std::byte{'x'});
        body.push_back(std::byte{0});  // pad
    }
    if (spec.withFormat) {
        putTag(body, "fmt ");
        putU32(body, 16);
        putU16(body, spec.formatTag);
        putU16(body, spec.channels);
        putU32(body, spec.sampleRate);
        // Bytes per frame: 2 for 16-bit mono, 4 for stereo. At 16000 Hz mono the byte rate below
        // is 32000.
        const std::uint16_t block =
            static_cast<std::uint16_t>(spec.channels * spec.bitsPerSample / 8);
        putU32(body, spec.sampleRate * block);
        putU16(body, block);
        putU16(body, spec.bitsPerSample);
    }
    if (spec.withData) {
        putTag(body, "data");
        putU32(body, static_cast<std::uint32_t>(spec.samples.size() * 2));
        for (std::int16_t s : spec.samples) putU16(body, static_cast<std::uint16_t>(s));
    }
    std::vector<std::byte> out;
    putTag(out, "RIFF");
    // Counts everything after this field, including the "WAVE" tag that starts the body.
    putU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A WAV built from the default spec with the given changes applied.
template <typename Change>
std::vector<std::byte> wavWith(Change change) {
    WavSpec spec;
    change(spec);
    return wavBytes(spec);
}

// Creates the parent folders, so a test can write "en/42.wav" into an empty pack. An existing file
// is replaced.
inline void writeFile(const std::filesystem::path& path, const std::vector<std::byte>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tombola::engine::test
