#pragma once
// The B-I-N-G-O column of a number in a 75-ball game.

namespace tombola {

inline char columnLetter(int n) {
    if (n <= 15) return 'B';
    if (n <= 30) return 'I';
    if (n <= 45) return 'N';
    if (n <= 60) return 'G';
    return 'O';
}

}  // namespace tombola
