#pragma once
// "historial": the history of games on record, opened from the start menu.

#include "engine/core/scene.hpp"

namespace tombola::scenes {

void buildHistorialScene(engine::Scene& scene);

}  // namespace tombola::scenes
