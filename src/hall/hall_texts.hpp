#pragma once
// The hall display's words in the game's four languages.

#include <string>

#include "core/codes.hpp"
#include "hall/hall_state.hpp"

namespace tombola::hall {

struct HallTexts {
    const char* waiting;  // before the first ball, two lines
    const char* gameOver;
    const char* lastTen;
    const char* balls;  // "75 BALLS"
    const char* range;  // "RANGE"
    const char* even;
    const char* odd;
    const char* letters;  // "LETTERS"

    static const HallTexts& of(Language language);
};

// What is in play, in a line: "75 BALLS", "RANGE 10-20 · ODD", "LETTERS · 24".
std::string describeSet(const HallState& state);
// The count in play: "23 / 75".
std::string describeCount(const HallState& state);
// A ball's face: "42", or "Ñ" for a letter ball.
std::string ballLabel(const HallState& state, int ball);
// Its B-I-N-G-O column letter where the game calls one, else "".
std::string columnLetterOf(const HallState& state, int ball);

}  // namespace tombola::hall
