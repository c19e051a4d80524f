#pragma once
// Draws a frame of the engine's current scene: backdrop, the 3D view through
// the scene's camera, then the interface; smoothed by multisampling, shown
// on the window and readable for screenshots. It only reads the scene.
// Needs the window's GL context to be current.

#include <memory>
#include <string>

#include "engine/core/scene.hpp"
#include "engine/gfx/picture_factory.hpp"
#include "engine/gfx/rgba_image.hpp"
#include "engine/gfx/text_rasterizer.hpp"
#include "render/flat_drawer.hpp"
#include "render/picture_array.hpp"
#include "render/render_target.hpp"
#include "render/scene_pass.hpp"
#include "render/text_cache.hpp"
#include "render/ui_pass.hpp"
#include "render/world_widget_pass.hpp"

namespace tombola::render {

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;
    int samples = 0;
};

class Renderer {
public:
    // Null (and one log line) when the shaders or the frame cannot be made.
    static std::unique_ptr<Renderer> create(int samples = 4);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the scene (or only the backdrop without one) on a frame of
    // `width` x `height` pixels.
    void render(const engine::Scene* scene, int width, int height);
    // Puts the last frame on the window's back buffer.
    void present();
    [[nodiscard]] engine::RgbaImage readFrame() const { return target_.read(); }
    bool saveScreenshot(const std::string& path) const;

    [[nodiscard]] const FrameStats& stats() const { return stats_; }
    [[nodiscard]] PictureArray& pictures() { return *pictures_; }
    // Milliseconds a frame may spend making new pictures (0: no limit).
    void setPictureBudget(double ms) { pictureBudgetMs_ = ms; }

private:
    explicit Renderer(int samples);
    bool init();

    int samples_;
    engine::TextRasterizer text_;
    engine::PictureFactory factory_{text_};
    std::unique_ptr<PictureArray> pictures_;
    std::unique_ptr<TextCache> texts_;
    FlatDrawer flat_;
    ScenePass scenePass_;
    WorldWidgetPass worldPass_;
    UiPass uiPass_;
    RenderTarget target_;
    FrameStats stats_;
    double pictureBudgetMs_ = 10.0;
};

}  // namespace tombola::render
