#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace tombola::engine {

// Reads the recorded clips of a voice pack. SDL's WAV loader does the
// decoding (PCM of 8 to 32 bits, float, A-law, mu-law, the ADPCM kinds, any
// number of channels, mixed down here to mono), with its own header checks.
// On top of those: only a regular file of at most kMaxFileBytes is read, its
// rate must be one a recording has, and a clip lasts at most kMaxSeconds (a
// called number lasts a few). Anything else is refused with a reason, never a
// throw, because the files come from the user.
class WavReader {
  public:
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    static constexpr double kMaxSeconds = 15.0;
    static constexpr int kMinRate = 4000;
    static constexpr int kMaxRate = 384000;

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
