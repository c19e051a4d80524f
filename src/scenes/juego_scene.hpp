#pragma once
// "juego": the game scene.

#include "engine/core/scene.hpp"

namespace tombola::scenes {

void buildJuegoScene(engine::Scene& scene);

}  // namespace tombola::scenes
