#pragma once
// The game screen's layouts (landscape and upright) and the board's own
// camera that the upright one uses. Installed last, when every control of
// the scene exists.

#include "engine/core/camera.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/layout_placer.hpp"

namespace tombola::scenes {

class LayoutKit;

// The advert strip and panel, and the connection notice, which both
// scenes have.
void layOutAdverts(LayoutKit& kit, const engine::LayoutFrame& f, float scale);
// The notice's button goes on the row at `okY`, which the screen keeps free.
void layOutConnectionNotice(LayoutKit& kit, float width, float scale, float okY);

void addBoardCamera(engine::Scene& s);
// The drum's own view beside the presented ball's, on a short upright screen.
void addDrumViewCamera(engine::Scene& s);
// The drum on its stand, where the ball lands, and the board in its frame:
// world boxes that no control may cover.
engine::CameraFraming::Box drumBox();
engine::CameraFraming::Box bowlBox();
engine::CameraFraming::Box boardBox();
// Landscape or upright, by the window's shape.
void layOutJuego(engine::Scene& s, LayoutKit& kit, const engine::LayoutFrame& f);

}  // namespace tombola::scenes
