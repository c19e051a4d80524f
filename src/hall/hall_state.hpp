#pragma once
// What the hall display shows, as plain values: the game's set and its board,
// the count, the ball just called, the last ten and the phase between and
// during games. It is read from the stored game and never written back, so
// the hall can only ever show what the game already holds.

#include <array>
#include <cstdint>
#include <vector>

#include "core/codes.hpp"
#include "engine/core/math.hpp"

namespace tombola::hall {

enum class HallPhase : std::int32_t { Waiting = 0, Playing = 1, Over = 2 };
enum class HallSet : std::int32_t { Balls75 = 0, Balls90 = 1, Range = 2, Letters = 3 };
enum class HallLook : std::int32_t { Coloured = 0, Wooden = 1, Custom = 2 };

struct HallState {
    HallPhase phase = HallPhase::Waiting;
    HallSet set = HallSet::Balls75;
    int low = 1, high = 75;  // the range of a numbers game
    Parity parity = Parity::All;
    bool columnLetters = false;  // a 75-ball game called "B 12"
    Language language = Language::English;
    HallLook look = HallLook::Coloured;
    engine::Color tint{1, 1, 1, 1};  // the shell of custom balls
    // Every ball of the set in board order: numbers 1..100, or letter balls
    // 1..27 (letter index + 1) in a letters game.
    std::vector<int> cells;
    std::array<bool, kMaxBall + 1> drawn{};  // by ball
    int count = 0;                           // balls drawn
    int total = 0;                           // balls in play
    int last = 0;                            // the ball just called; 0 for none
    std::vector<int> lastTen;                // oldest first, the newest last

    [[nodiscard]] bool isDrawn(int ball) const {
        return ball >= 0 && ball <= kMaxBall && drawn[static_cast<size_t>(ball)];
    }
    [[nodiscard]] int drawnCount() const;
    bool operator==(const HallState& o) const;
};

}  // namespace tombola::hall
