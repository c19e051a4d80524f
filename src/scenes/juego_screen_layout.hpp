#pragma once
// The game screen's layouts (landscape and upright) and the board's own
// camera that the upright one uses. Installed last, when every control of
// the scene exists.

#include "engine/core/scene.hpp"

namespace tombola::scenes {

void addBoardCamera(engine::Scene& s);
void installJuegoLayout(engine::Scene& s);

}  // namespace tombola::scenes
