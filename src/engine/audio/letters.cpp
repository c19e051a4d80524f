/*
 * Maps a letter index to its UTF-8 text through a fixed table, after a range check.
 */
#include "letters.hpp"

#include <array>

namespace tombola::engine {

std::string_view Letters::display(int index) {
    static constexpr std::array<std::string_view, kCount> names = {
        "A",        "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N",
        "\xC3\x91",  // Ñ
        "O",        "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    if (index < 0 || index >= kCount) return {};
    // Index 14 gives Ñ, which is two bytes long, and 15 gives O.
    return names[static_cast<std::size_t>(index)];
}

}  // namespace tombola::engine
