#pragma once
// The windowed game as the frame benchmarks time it: a window without vsync,
// the renderer as the app sets it up (no multisampling and the 3D view within
// a software renderer's pixel ration there), the game scene of a chosen set
// loaded, and frames of 1/60 s whose drawing is finished (glFinish) inside the
// frame it belongs to.

#include <SDL.h>

#include <functional>
#include <memory>

#include "app/game_root.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "render/renderer.hpp"
#include "render/window.hpp"

namespace tombola::bench {

// Resident memory now, in MB, from /proc.
double residentMb();

class WindowedGame {
  public:
    // The keypad range 1..highest (100: a hundred balls); samples -1: as the app.
    struct Options {
        int width = 1280, height = 720;
        int samples = -1;
        int highest = 100;
    };
    // Null (with a line on stderr) when there is no window or no renderer.
    static std::unique_ptr<WindowedGame> open(const Options& options);
    ~WindowedGame();

    [[nodiscard]] render::Window& window() { return *window_; }
    [[nodiscard]] render::Renderer& renderer() { return *renderer_; }
    [[nodiscard]] engine::Engine& engine() { return root_->engine(); }
    [[nodiscard]] engine::SettingsStore& store() { return root_->store(); }
    [[nodiscard]] int samples() const { return samples_; }

    // Run after each frame's drawing, inside the timed frame (a second window).
    void setAfterDraw(std::function<void()> after) { afterDraw_ = std::move(after); }
    // Each event polled at the start of a frame goes here first.
    void setEventHandler(std::function<void(const SDL_Event&)> handler) {
        onEvent_ = std::move(handler);
    }
    // One frame: the events, the game's 1/60 s, the drawing finished.
    void frame();
    // The drum filled (7 s) and set turning, a second into its turn.
    void startTurning();
    // A new turn of the drum, a second into it: the turn under way ends
    // and its ball is called first, as long as that takes.
    void turnAgain();
    [[nodiscard]] bool turning();
    // Whether the last frame drew a new picture (a still one is not shown again).
    [[nodiscard]] bool lastDrew() const { return drew_; }
    [[nodiscard]] double lastDrawMs() const { return drawMs_; }

    // Where start-up went, in ms, and the memory with the window and GL up.
    struct StartUp {
        double windowMs = 0, rendererMs = 0, sceneMs = 0, glMb = 0;
    };
    [[nodiscard]] const StartUp& startUp() const { return startUp_; }

  private:
    WindowedGame() = default;
    std::unique_ptr<render::Window> window_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<app::GameRoot> root_;
    int samples_ = 0;
    double drawMs_ = 0;
    bool drew_ = false;
    std::function<void()> afterDraw_;
    std::function<void(const SDL_Event&)> onEvent_;
    StartUp startUp_;
};

}  // namespace tombola::bench
