#pragma once
// "prueba": a small scene the scenario runner's own tests drive. It has a
// counter component with a field, operations and a timed sequence, a button,
// a hold button, a slider and a tagged object.

#include "engine/core/scene.hpp"

namespace tombola::scenes {

void buildPruebaScene(engine::Scene& scene);

}  // namespace tombola::scenes
