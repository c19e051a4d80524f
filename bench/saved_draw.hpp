#pragma once
// The draw as the store holds it, and as a resumed game shows it: what the
// crash-and-resume runs compare.

#include <set>
#include <string>

#include "headless_game.hpp"

namespace tombola::bench {

struct SavedDraw {
    int counted = 0;      // ContinuaNumeroBolas
    std::set<int> balls;  // every ball whose ContinuaNumero key is 1
    int last = 0;         // ContinuaUltima: the ball drawn last

    static SavedDraw read(const engine::SettingsStore& store);
};

// Resumes the stored game in `game` (SaveContinuar = 1, the scene loaded and
// its rebuild run) and checks it shows exactly the stored draw: the count, one
// light on the board for each stored ball and none else, and none of them
// left in the drum. Empty when all holds, else what did not.
std::string resumeAndCheck(HeadlessGame& game, const SavedDraw& saved);

// After resumeAndCheck: the last-ten panel shows the last min(count, 10)
// balls of the stored draw, each once, the ball drawn last among them, none
// that is not drawn; and at most one light on the board wears the ring of the
// latest ball, on that ball. Empty when all holds.
std::string resumedViewFault(HeadlessGame& game, const SavedDraw& saved);

// During play: the one ring on the board is on `ball`'s light.
std::string ringFault(HeadlessGame& game, int ball);

// Numbers of the lights on the board, with repeats.
std::multiset<int> boardLights(HeadlessGame& game);

}  // namespace tombola::bench
