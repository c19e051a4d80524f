#pragma once
// Games on record for the history screen's tests.

#include "app/headless_game.hpp"

namespace tombola::test {

// Twenty games on record (the game's store must be a file), the newest a
// whole 90-ball game whose balls fill all four columns of its page, the
// second newest 18 balls of 75 even.
void gamesOnRecord(app::HeadlessGame& g);

}  // namespace tombola::test
