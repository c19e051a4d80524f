#pragma once
// "inicio": the start menu scene.

#include "engine/core/scene.hpp"

namespace tombola::scenes {

void buildInicioScene(engine::Scene& scene);

}  // namespace tombola::scenes
