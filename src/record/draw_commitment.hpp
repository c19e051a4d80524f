#pragma once
// The seed of a game and what is shown of it before the draw. The seed comes
// from the operating system's secure random source and the hashes are
// SHA-256, both through libsodium.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tombola::record {

class DrawCommitment {
  public:
    // 32 bytes from the secure random source, as 64 lower-case hex digits.
    static std::string newSeed();
    // A seed made from 32 draws of the engine's own generator, for runs that
    // must come out the same from their --seed.
    static std::string seedFromNumbers(const uint64_t (&words)[4]);
    // The first 12 hex digits of SHA-256 over the seed, the build and the settings.
    static std::string commit(std::string_view seed, std::string_view build,
                              std::string_view settings);
    // The engine's generator seed for part `part` of the game.
    static uint64_t partSeed(std::string_view seed, int part);
    // Whether text is 64 hex digits.
    static bool isSeed(std::string_view text);
    // SHA-256 of text as 64 hex digits.
    static std::string sha256Hex(std::string_view text);
};

}  // namespace tombola::record
