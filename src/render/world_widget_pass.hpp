#pragma once
// Draws the interface elements placed in the scene (images and texts with
// worldSpace set: the board's cells, covers and lights, the 3D counter) at
// their objects' placements, far ones first so see-through edges blend
// right, tested against the meshes' depth.
//
// Far means far from the element's own plane: the board's layers (tiles'
// numbers, the cells' covers, the lights, a cover over whole rows) lie in
// planes a few centimetres apart, and a large cover's middle may be further
// from the eye than a small cell under its edge, though the cover is the
// nearer layer.

#include "engine/core/math.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/screen_fit.hpp"
#include "render/flat_drawer.hpp"
#include "render/picture_array.hpp"
#include "render/scene_pass.hpp"
#include "render/text_cache.hpp"

namespace tombola::render {

class WorldWidgetPass {
  public:
    // How far the eye stands from the plane of the element on `object`;
    // elements are drawn from the largest to the smallest.
    static float drawDepth(const engine::Object& object, engine::Vec3 eye);

    PassStats draw(const engine::Scene& scene, const CameraView& view, const engine::ScreenFit& fit,
                   PictureArray& pictures, TextCache& texts, FlatDrawer& flat);
};

}  // namespace tombola::render
