#pragma once
// The ball-colour screen of the start menu, reached from the keypad's custom
// look: three sliders with a preview, and the touch colour wheel beside them.

#include "engine/core/scene.hpp"

namespace tombola::scenes {

void buildColourScreen(engine::Scene& scene);

}  // namespace tombola::scenes
