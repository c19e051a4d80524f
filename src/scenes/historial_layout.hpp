#pragma once
// Where the history screen's controls go for the window's shape: upright a
// column (the bar over the title, the games one under another, the page
// buttons at the foot); across, the bar with the title in it and the games
// in as many columns as the height needs. An opened game's balls take as
// many of their four columns at once as the width reads well with.

#include "engine/core/scene.hpp"
#include "engine/ui/layout_placer.hpp"

namespace tombola::scenes {

class LayoutKit;

void layOutHistorial(engine::Scene& s, LayoutKit& kit, const engine::LayoutFrame& f);

}  // namespace tombola::scenes
