#pragma once
// The start menu's layouts, landscape and upright. Installed last, when
// every control of the scene exists.

#include "engine/core/scene.hpp"
#include "engine/ui/layout_placer.hpp"

namespace tombola::scenes {

class LayoutKit;

void layOutInicio(engine::Scene& s, LayoutKit& kit, const engine::LayoutFrame& f);

}  // namespace tombola::scenes
