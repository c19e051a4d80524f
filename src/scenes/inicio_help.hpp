#pragma once
// The start menu's help panel: it slides in on the help button and holds
// the links to the app's store page and to the second app.

#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"

namespace tombola::scenes {

void buildHelpPanel(engine::Scene& scene, engine::Button& helpButton);

}  // namespace tombola::scenes
