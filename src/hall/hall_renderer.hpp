#pragma once
// Paints the hall display's layout: the backdrop, then its panels, discs and
// texts in order, into an off-screen frame of its own that is shown on the
// hall's window and read back for its screenshot. It shares the GL context
// of the window it draws for, and only reads the layout.

#include <memory>
#include <string>

#include "engine/gfx/rgba_image.hpp"
#include "engine/gfx/text_rasterizer.hpp"
#include "hall/hall_drum_view.hpp"
#include "hall/hall_layout.hpp"
#include "render/flat_drawer.hpp"
#include "render/render_target.hpp"
#include "render/text_cache.hpp"

namespace tombola::hall {

class HallRenderer {
  public:
    // Null (and one log line) when the shaders or the frame cannot be made.
    static std::unique_ptr<HallRenderer> create(int samples = 4);
    ~HallRenderer();
    HallRenderer(const HallRenderer&) = delete;
    HallRenderer& operator=(const HallRenderer&) = delete;

    // Gathers the drum for the layout's drum box from the game's scene,
    // through the game renderer's pictures (the windows share one context);
    // true when its picture moved since it was last drawn. Without a box,
    // a scene or pictures, the box stays an empty panel.
    bool prepareDrum(const HallLayout& layout, const engine::Scene* scene,
                     render::PictureArray* pictures);
    // Paints the layout, with the drum prepareDrum gathered in its box.
    void render(const HallLayout& layout);
    // Paints the drum's box alone again, the rest of the frame as it was
    // (the layout must be the one painted last; otherwise all is painted).
    void renderDrum(const HallLayout& layout);
    // Puts the last frame on the current window's back buffer.
    void present();
    [[nodiscard]] engine::RgbaImage readFrame() const { return target_.read(); }
    bool saveScreenshot(const std::string& path) const;

  private:
    explicit HallRenderer(int samples) : samples_(samples) {}
    void drawText(const HallItem& item);

    HallDrumView drum_;
    bool drumReady_ = false;
    render::PictureArray* pictures_ = nullptr;
    bool drumPrepared_ = false;
    const HallLayout* painted_ = nullptr;
    size_t paintedItems_ = 0;

    int samples_;
    engine::TextRasterizer text_;
    std::unique_ptr<render::TextCache> texts_;
    render::FlatDrawer flat_;
    render::RenderTarget target_;
};

}  // namespace tombola::hall
