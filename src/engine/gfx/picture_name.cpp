/*
 * Converts between ball picture names such as "img75/42" and their parsed form, with one table of
 * sets serving both directions. Parsing matches the prefix, then checks the number against the
 * limit for its kind of set; writing looks the prefix up again by look and letters. The label
 * turns a letter set's number, counted from 1, into a letter index, counted from 0.
 */
#include "engine/gfx/picture_name.hpp"

#include <array>
#include <charconv>

namespace tombola::engine {

namespace {
struct SetName {
    std::string_view prefix;
    BallLook look;
    bool letters;
};
constexpr std::array<SetName, 6> kSets{{{"img75", BallLook::Coloured, false},
                                        {"img90", BallLook::Wooden, false},
                                        {"imgCustom", BallLook::Custom, false},
                                        {"img75L", BallLook::Coloured, true},
                                        {"img90L", BallLook::Wooden, true},
                                        {"imgCustomL", BallLook::Custom, true}}};
}  // namespace

std::optional<PictureName> PictureName::parse(std::string_view name) {
    auto slash = name.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    std::string_view prefix = name.substr(0, slash), digits = name.substr(slash + 1);
    for (const SetName& s : kSets) {
        if (s.prefix != prefix) continue;
        int n = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The number must use up the whole remainder and have no leading zero, so "42x" and "042"
        // are refused and each picture has one accepted name.
        if (ec != std::errc{} || end != digits.data() + digits.size() || digits.empty() ||
            digits[0] == '0')
            return std::nullopt;
        int highest = s.letters ? kLetterCount : kHighestNumber;
        if (n < 1 || n > highest) return std::nullopt;
        return PictureName{s.look, s.letters, n};
    }
    return std::nullopt;
}

std::string PictureName::letter(int index) {
    // The Spanish alphabet's Ñ sits between N and O.
    if (index < 0 || index >= kLetterCount) return {};
    if (index < 14) return std::string(1, static_cast<char>('A' + index));
    if (index == 14) return "\xC3\x91";
    // Past Ñ the letters run one place behind the index: 15 gives 'A' + 14, which is O.
    return std::string(1, static_cast<char>('A' + index - 1));
}

std::string PictureName::label() const {
    return letters ? letter(number - 1) : std::to_string(number);
}

std::string PictureName::str() const {
    for (const SetName& s : kSets)
        if (s.look == look && s.letters == letters)
            return std::string(s.prefix) + "/" + std::to_string(number);
    return {};
}

}  // namespace tombola::engine
