#pragma once
// The start menu's looks: its decorative balls, numbered and coloured like
// a game's, which a start throws up in the air before the game loads.

#include "engine/core/scene.hpp"

namespace tombola::scenes {

void addInicioVisuals(engine::Scene& s);

}  // namespace tombola::scenes
