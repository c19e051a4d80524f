#pragma once
// A new game as typed at the terminal: "75", "90 even", "letters",
// "1-10", "5 to 40 odd". The words for even, odd and letters are taken in the
// game's four languages. The range follows the keypad's rules: numbers up to
// 100 and at least 4 of them.

#include <optional>
#include <string_view>

#include "core/codes.hpp"

namespace tombola::app {

struct TerminalChoice {
    BallSet set = BallSet::Balls75;
    int low = 0, high = 0;  // a range only
    Parity parity = Parity::All;

    // Empty for anything that is not a game the menu can start.
    static std::optional<TerminalChoice> parse(std::string_view typed);
};

}  // namespace tombola::app
