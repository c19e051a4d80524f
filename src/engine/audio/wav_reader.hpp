#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace tombola::engine {

// Reads the recorded clips of a voice pack: RIFF/WAVE, 16-bit PCM, mono or stereo
// (mixed down to mono), any sample rate. Anything else is refused with a reason,
// never a throw, because the files come from the user.
class WavReader {
public:
    struct Result {
        std::vector<float> samples;  // mono, -1..1
        int sampleRate = 0;
        std::string error;  // empty on success

        bool ok() const { return error.empty(); }
    };

    static Result decode(std::span<const std::byte> bytes);
    static Result readFile(const std::filesystem::path& path);
};

}  // namespace tombola::engine
