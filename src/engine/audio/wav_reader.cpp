#include "wav_reader.hpp"

#include <cstdint>
#include <fstream>
#include <optional>

namespace tombola::engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t readU32(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t readU16(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(b[at]) |
                                      static_cast<unsigned>(b[at + 1]) << 8);
}

bool tagIs(std::span<const std::byte> b, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i)
        if (static_cast<char>(b[at + i]) != tag[i]) return false;
    return true;
}

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
};

WavReader::Result fail(std::string why) {
    WavReader::Result r;
    r.error = std::move(why);
    return r;
}

}  // namespace

WavReader::Result WavReader::decode(std::span<const std::byte> bytes) {
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE"))
        return fail("not a RIFF/WAVE file");

    std::optional<Format> format;
    std::span<const std::byte> data;
    bool haveData = false;

    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t declared = readU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Streaming writers leave the size unfinished; take what the file holds.
        const std::size_t size = std::min<std::size_t>(declared, bytes.size() - body);

        if (tagIs(bytes, at, "fmt ")) {
            if (size < 16) return fail("format chunk too short");
            std::uint16_t tag = readU16(bytes, body);
            if (tag == kFormatExtensible && size >= 26) tag = readU16(bytes, body + 24);
            if (tag != kFormatPcm) return fail("not PCM (format " + std::to_string(tag) + ")");
            format = Format{readU16(bytes, body + 2), readU32(bytes, body + 4), readU16(bytes, body + 14)};
        } else if (tagIs(bytes, at, "data")) {
            data = bytes.subspan(body, size);
            haveData = true;
            break;
        }
        at = body + size + (size & 1u);  // chunks are padded to even length
    }

    if (!format) return fail("no format chunk");
    if (format->bitsPerSample != 16)
        return fail(std::to_string(format->bitsPerSample) + "-bit samples (only 16-bit is read)");
    if (format->channels != 1 && format->channels != 2)
        return fail(std::to_string(format->channels) + " channels (only mono or stereo)");
    if (format->sampleRate == 0 || format->sampleRate > 384000) return fail("bad sample rate");
    if (!haveData) return fail("no data chunk");

    const std::size_t frameBytes = 2u * format->channels;
    const std::size_t frames = data.size() / frameBytes;
    if (frames == 0) return fail("no samples");

    Result result;
    result.sampleRate = static_cast<int>(format->sampleRate);
    result.samples.resize(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (std::size_t c = 0; c < format->channels; ++c) {
            const auto raw = static_cast<std::int16_t>(readU16(data, f * frameBytes + 2 * c));
            sum += static_cast<float>(raw) / 32768.0f;
        }
        result.samples[f] = sum / static_cast<float>(format->channels);
    }
    return result;
}

WavReader::Result WavReader::readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open");
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return fail("read error");
    return decode(std::as_bytes(std::span(raw)));
}

}  // namespace tombola::engine
