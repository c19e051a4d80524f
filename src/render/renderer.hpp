#pragma once
// Draws a frame of the engine's current scene: backdrop, the 3D view through
// the scene's camera, then the interface; smoothed by multisampling, shown
// on the window and readable for screenshots. It only reads the scene.
// Needs the window's GL context to be current.
//
// Draws on demand: each call gathers what the frame would draw and draws
// only when that differs from the frame last drawn (a mesh moved by less
// than a fraction of a pixel is the same picture); otherwise the last frame
// stays in place, shown and readable as before.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/gfx/picture_factory.hpp"
#include "engine/gfx/rgba_image.hpp"
#include "engine/gfx/text_rasterizer.hpp"
#include "render/back_buffer_probe.hpp"
#include "render/dirty_area.hpp"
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
    long redrawnPixels = 0;  // 0 when nothing was drawn
};

class Renderer {
  public:
    // Null (and one log line) when the shaders or the frame cannot be made.
    static std::unique_ptr<Renderer> create(int samples = 4);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the scene (or only the backdrop without one) on a frame of
    // `width` x `height` pixels; false when the picture is the one drawn last
    // and nothing was drawn.
    bool render(const engine::Scene* scene, int width, int height);
    // Whether what the last render() gathered differs in any way from what
    // the one before it gathered (a change too small to draw included): a
    // frame loop keeps running frames while it does.
    [[nodiscard]] bool sceneChanged() const { return changed_; }
    // Whether the last frame left work for the next (a picture still to
    // make), so another frame should follow even in a still scene.
    [[nodiscard]] bool wantsAnotherFrame() const { return pictures_->postponed(); }
    // The next render() draws whatever it gathers (the window lost its picture).
    void invalidate() { drawnValid_ = false; }
    // Screen pixels a mesh may stand or turn away from where it was last
    // drawn and still count as the same picture: a quarter of a pixel where
    // multisampling shows a move by less than a pixel, a whole pixel where
    // edges only ever move by whole pixels (a software renderer's frame), so
    // a slow turn (the counter display's) is drawn once for each pixel it moves.
    static constexpr float kStillPixels = 0.25f;
    static constexpr float kStillPixelsUnsmoothed = 1.0f;
    [[nodiscard]] float stillPixels() const {
        return target_.samples() > 0 ? kStillPixels : kStillPixelsUnsmoothed;
    }
    // What a software renderer draws of the 3D view at most: a 1280x720 frame.
    static constexpr long kSoftwareViewPixels = 1280L * 720L;
    // Puts the last frame on the window's back buffer: only its changed box
    // where the window is known to keep what was put on it before (nothing
    // where the frame was drawn on the window itself). That box, when only
    // it changed on a back buffer that keeps the rest: a window that can
    // show part of its back buffer need show no more (Window::showPart).
    std::optional<PixelBox> present();
    // After the window swapped, on a window whose driver may keep its back
    // buffer (a software renderer's): once a whole frame was put on it, looks
    // whether the back buffer still holds it, and if so later presents copy
    // only the changed box. Looked at again now and then.
    void afterSwap();
    // Puts a frame whose 3D view is stretched (see setViewPixelBudget)
    // together on the window's back buffer itself, without an off-screen
    // frame at the window's size (33 MB at 3840x2160) and without copying
    // it to the window each frame. A change is drawn within its box only
    // where afterSwap() found that the back buffer keeps its picture, else
    // whole. Only for a renderer that draws one window, which swaps after
    // present() and calls afterSwap(); off by default.
    void setDrawOnWindow(bool on) { drawOnWindow_ = on; }
    // Whether the last frame was put together on the window's back buffer.
    [[nodiscard]] bool drawsOnWindow() const { return onWindow_; }
    // The last frame drawn; one put together on the window is read from its
    // back buffer, so before the swap (or after, on a window that keeps it).
    [[nodiscard]] engine::RgbaImage readFrame() const;
    // Whether readFrame() can still read the last frame (false once a swap
    // left a window that keeps nothing without the frame drawn on it).
    [[nodiscard]] bool frameReadable() const { return !onWindow_ || !windowStale_; }
    bool saveScreenshot(const std::string& path) const;

    [[nodiscard]] const FrameStats& stats() const { return stats_; }
    [[nodiscard]] PictureArray& pictures() { return *pictures_; }
    // Milliseconds a frame may spend making new pictures (0: no limit).
    void setPictureBudget(double ms) { pictureBudgetMs_ = ms; }
    // Pixels the 3D view (backdrop, meshes, the world's interface) may take
    // at most: on a larger frame it is drawn smaller and stretched over it,
    // the interface and its texts still drawn at the frame's own size. For a
    // software renderer, whose cost follows its pixels; 0 (the default): the
    // 3D view at full size. Applies to frames without multisampling.
    void setViewPixelBudget(long pixels) { viewPixelBudget_ = pixels; }
    // The 3D view's size on the last frame.
    [[nodiscard]] int viewWidth() const { return viewW_; }
    [[nodiscard]] int viewHeight() const { return viewH_; }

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
    RenderTarget view_;  // the 3D view when it is drawn smaller than the frame
    FrameStats stats_;
    long viewPixelBudget_ = 0;
    int viewW_ = 0, viewH_ = 0;
    // What the last render() gathered, the one before it, and the frame last drawn.
    // The quads in order: backdrop, the main view's world interface, the
    // interface, then each inset's world interface.
    struct Inset {
        engine::Rect viewport;  // interface units
        ScenePass::Frame meshes;
        size_t quadsFrom = 0, quadsTo = 0;
    };
    struct Gathered {
        int width = 0, height = 0, viewWidth = 0, viewHeight = 0;
        bool hasScene = false;
        bool onWindow = false;      // put together on the window's back buffer
        engine::Rect mainViewport;  // empty: the whole frame
        ScenePass::Frame meshes;
        std::vector<Inset> insets;  // the cameras over the main one, lowest depth first
        std::vector<FlatQuad> quads;
        size_t backdropEnd = 0, worldEnd = 0, uiEnd = 0;
    };
    // Same frame size, cameras and viewports, and quads in the same runs.
    static bool sameLayout(const Gathered& a, const Gathered& b);
    // The same quads, each moved by `pixels` or less (0: exactly the same numbers).
    static bool sameQuads(const Gathered& a, const Gathered& b, float pixels = 0);
    // Every camera's meshes the same to within `pixels` (see ScenePass::same).
    static bool sameMeshes(const Gathered& a, const Gathered& b, float pixels);
    // The box to draw again from the frame last drawn to `now` (the whole frame when unknown).
    PixelBox changedBox(const Gathered& now) const;
    void submit(const engine::Scene* scene, const Gathered& now, const PixelBox& box);
    Gathered previous_, drawn_;
    bool drawnValid_ = false;
    bool frameDepth_ = true;    // the frame has a depth buffer
    bool windowKeeps_ = false;  // the back buffer keeps the frame across a swap
    bool lastWhole_ = true;     // the last frame drawn was drawn whole
    PixelBox lastBox_;          // else its box
    int presentsSinceWhole_ = 0;
    bool wholePresented_ = false;
    int keepChecks_ = 0;
    BackBufferProbe probe_;
    bool swapsWatched_ = false;  // afterSwap() follows each swap
    bool drawOnWindow_ = false;
    bool onWindow_ = false;     // the last frame was drawn on the window
    bool windowStale_ = false;  // a swap left the back buffer without it
    bool changed_ = true;
    double pictureBudgetMs_ = 10.0;
};

}  // namespace tombola::render
