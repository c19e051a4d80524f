#pragma once
// Draws the interface over the 3D view, in WidgetStack order: images (with
// their fill), buttons (a panel when they have no image, darker and a little
// smaller while held, faded when they take no presses), sliders (track, fill,
// knob) and texts, laid out from the 1920x1080 reference onto the fitted
// rectangle of the frame.

#include "engine/core/scene.hpp"
#include "engine/gfx/screen_fit.hpp"
#include "render/flat_drawer.hpp"
#include "render/picture_array.hpp"
#include "render/scene_pass.hpp"
#include "render/text_cache.hpp"

namespace tombola::engine {
class Button;
class Image;
class Slider;
class Text;
struct Rect;
}  // namespace tombola::engine

namespace tombola::render {

class UiPass {
  public:
    PassStats draw(const engine::Scene& scene, const engine::ScreenFit& fit, PictureArray& pictures,
                   TextCache& texts, FlatDrawer& flat);

    // The reference rectangle in frame pixels.
    static PixelRect toPixels(const engine::Rect& r, const engine::ScreenFit& fit);

  private:
    void drawImage(const engine::Image& img, const engine::Button* owner,
                   const engine::ScreenFit& fit, PictureArray& pictures, FlatDrawer& flat);
    void drawButton(const engine::Button& b, const engine::ScreenFit& fit, FlatDrawer& flat);
    void drawSlider(const engine::Slider& s, const engine::ScreenFit& fit, FlatDrawer& flat);
    void drawText(const engine::Text& t, const engine::ScreenFit& fit, TextCache& texts,
                  FlatDrawer& flat);
};

}  // namespace tombola::render
