#pragma once
// "juego": the game scene.

#include "engine/core/scene.hpp"

namespace tombola::scenes {

void buildJuegoScene(engine::Scene& scene);
// The advert controller, with its units from the app's settings (every scene has one).
void addAdvertController(engine::Scene& scene);

}  // namespace tombola::scenes
