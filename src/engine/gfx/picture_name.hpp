#pragma once
// The names of the ball pictures: "<set>/<n>". The number sets img75
// (coloured), img90 (wooden) and imgCustom (tinted) show n; their letter sets
// img75L, img90L and imgCustomL show letter n - 1 of A..N, Ñ, O..Z.

#include <optional>
#include <string>
#include <string_view>

namespace tombola::engine {

enum class BallLook { Coloured, Wooden, Custom };

struct PictureName {
    BallLook look = BallLook::Coloured;
    bool letters = false;
    int number = 0;

    static constexpr int kLetterCount = 27;
    static constexpr int kHighestNumber = 100;

    // Empty for anything that is not a ball picture.
    static std::optional<PictureName> parse(std::string_view name);
    // What the face shows: "42" or "Ñ" (UTF-8).
    [[nodiscard]] std::string label() const;
    // The letter of a letters game at index 0..26, UTF-8.
    static std::string letter(int index);
    [[nodiscard]] std::string str() const;
};

}  // namespace tombola::engine
