#pragma once
// The start menu's layouts, landscape and upright. Installed last, when
// every control of the scene exists.

#include "engine/core/scene.hpp"

namespace tombola::scenes {

void installInicioLayout(engine::Scene& s);

}  // namespace tombola::scenes
