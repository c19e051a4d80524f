#pragma once
// Draws the interface elements placed in the scene (images and texts with
// worldSpace set: the board's cells, covers and lights, the 3D counter) at
// their objects' placements, far ones first so see-through edges blend
// right, tested against the meshes' depth.

#include "engine/core/scene.hpp"
#include "engine/gfx/screen_fit.hpp"
#include "render/flat_drawer.hpp"
#include "render/picture_array.hpp"
#include "render/scene_pass.hpp"
#include "render/text_cache.hpp"

namespace tombola::render {

class WorldWidgetPass {
public:
    PassStats draw(const engine::Scene& scene, const CameraView& view, const engine::ScreenFit& fit,
                   PictureArray& pictures, TextCache& texts, FlatDrawer& flat);
};

}  // namespace tombola::render
