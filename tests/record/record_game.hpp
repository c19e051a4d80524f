#pragma once
// A short game played to its end as a person would, by pressing the
// automatic-play button, on a store file so that it goes on record.

#include <filesystem>
#include <functional>
#include <vector>

#include "app/headless_game.hpp"

namespace tombola::test {

// The keys of a range game 1..balls.
void storeRangeGame(app::HeadlessGame& game, int balls);
// Loads the game scene, presses automatic play once the buttons are in and
// runs `step` (one frame each call) until `balls` are drawn, or `stopAfter`
// of them; the drawn balls in order (short if the game stalled).
std::vector<int> playRangeGame(app::HeadlessGame& game, int balls, int stopAfter = 0,
                               const std::function<void()>& step = {});
// Runs on until the game-over notice is up.
bool runToGameOver(app::HeadlessGame& game, const std::function<void()>& step = {});

// A finished range game of `balls` on record in a store file under `dir`; its JSON export.
std::string finishedGameJson(const std::filesystem::path& dir, int balls, uint64_t seed);

}  // namespace tombola::test
