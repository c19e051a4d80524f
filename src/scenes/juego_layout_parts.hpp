#pragma once
// The pieces the game screen's two layouts share: what each camera frames,
// the panels that open over the game, and the upright layout itself, which
// has a file of its own.

#include <string_view>

#include "engine/core/camera.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/layout_placer.hpp"

namespace tombola::scenes {

class LayoutKit;

// What the board camera frames: every cell of the ten rows and the frame
// round them.
engine::CameraFraming boardFraming();
// The bowl camera upright: the drum, the bowl and the presented ball.
engine::CameraFraming stageFraming();
// The bowl camera upright on a short screen: the presented ball alone, in
// its own square beside the drum's view.
engine::CameraFraming ballFraming();
// The drum camera upright: the whole drum and its stand.
engine::CameraFraming drumFraming();
// The drum camera across: the drum and the bowl where the ball lands, to
// the right of the view.
engine::CameraFraming drumAndBowlFraming();
// How much wider than tall a camera at `eye`, looking ahead along +z, sees
// the framing's boxes together.
float framedAspect(const engine::CameraFraming& framing, engine::Vec3 eye);

engine::Camera* cameraOf(engine::Scene& s, const char* name);
// A control moved by the game itself (a game above 90 shifts three of them
// to the right) keeps its layout place upright, where there is no room.
engine::Rect unshifted(engine::Scene& s, std::string_view name, engine::Rect r);

void volumePanel(LayoutKit& kit, engine::Vec3 centre, float width, float row);
// Compact, on a short screen: two of the colour sliders share a row.
void drumColoursPanel(LayoutKit& kit, engine::Vec3 centre, float width, float row,
                      bool compact = false);
void restartSign(LayoutKit& kit, engine::Vec3 centre, float width, float row);

void layOutJuegoUpright(engine::Scene& s, LayoutKit& kit, const engine::LayoutFrame& f);

}  // namespace tombola::scenes
