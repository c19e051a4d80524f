#pragma once
// The called-number panel of the game scene: the call, large and flat over
// both cameras' views, and the count of balls drawn under it.

#include "engine/core/scene.hpp"

namespace tombola {
class Cuenco;
}

namespace tombola::scenes {

void buildCallPanel(engine::Scene& s, Cuenco& cuenco);

}  // namespace tombola::scenes
