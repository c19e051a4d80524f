#pragma once
// Builds the hall's state from the stored game: the set from the game choice
// ("SaveNumeroBolas", the range, the parity, the letters taken out), the
// draw from "ContinuaNumero" + n, "ContinuaUltima" and "ContinuaNumeroBolas",
// the last ten from the panel's own slots. It only reads.

#include "engine/store/settings_store.hpp"
#include "hall/hall_state.hpp"

namespace tombola::hall {

// What the store cannot say: whether a game is on screen, and the bowl's own
// count (0 in the first second of a new game, while the store still holds
// the previous game's draw until the game erases it).
struct HallLive {
    bool gameRunning = false;
    int bowlCount = 0;
};

HallState readHallState(const engine::SettingsStore& store, const HallLive& live);

}  // namespace tombola::hall
