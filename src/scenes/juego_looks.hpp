#pragma once
// The drum's look switch and its colour panel: the look button, the colour
// button, the three colour sliders and the drum / stand selectors.

#include "engine/core/scene.hpp"
#include "scenes/juego_drum.hpp"

namespace tombola::scenes {

void buildDrumLooks(engine::Scene& scene, const DrumRefs& drum, engine::Object& buttonPanel);

}  // namespace tombola::scenes
