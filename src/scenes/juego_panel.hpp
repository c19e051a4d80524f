#pragma once
// The last-ten panel beside the board: ten slots with picture and
// background, the mask, the vertical title and the control that slides it.

#include "engine/core/scene.hpp"

namespace tombola {
class UltimasDiezBolas;
}

namespace tombola::scenes {

UltimasDiezBolas& buildLastTenPanel(engine::Scene& scene);

}  // namespace tombola::scenes
