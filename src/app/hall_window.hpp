#pragma once
// The hall display on the desktop: a second window beside the caller's that
// draws the hall's layout whenever what it shows (or its size) changes, on
// the frame the game changed it. With a second monitor it opens full screen
// there; otherwise as a window the caller can drag to a projector. Closing
// it, or losing its monitor, leaves the game as it was: it only reads.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/hall_placement.hpp"
#include "engine/system/hall_switch.hpp"
#include "hall/hall_layout.hpp"
#include "hall/hall_renderer.hpp"
#include "hall/hall_source.hpp"
#include "render/window.hpp"

namespace tombola::app {

class HallWindow : public engine::HallSwitch {
  public:
    HallWindow(render::Window& main, hall::HallSource& source, int samples, int width, int height)
        : main_(&main), source_(&source), samples_(samples), width_(width), height_(height) {}

    // The drum turning above the board: drawn from this engine's scene with
    // the game renderer's pictures, where the stored setting allows it.
    void showDrumFrom(engine::Engine& engine, render::PictureArray& pictures) {
        engine_ = &engine;
        pictures_ = &pictures;
    }
    // Whether the hall shows the drum now (set, room and a drum in the scene).
    [[nodiscard]] bool drumShown() const { return drawnDrum_; }

    void toggle() override;
    [[nodiscard]] bool isOpen() const override { return window_ != nullptr; }
    void openWindow();
    void closeWindow();

    // Takes the events of the hall's own window (its close button, resizes,
    // F11, D for the drum); true when the event was the hall's, so the game
    // never sees it.
    bool handle(const SDL_Event& event);
    // Redraws the hall if the game's state or the window changed; call once
    // a frame after the game's frame. Leaves the main window current.
    void update();
    [[nodiscard]] uint64_t framesDrawn() const { return framesDrawn_; }
    // Draws it again on the next update even if nothing changed (benchmarks).
    void invalidate() { dirty_ = true; }

  private:
    void place(const HallPlace& to);

    render::Window* main_;
    // The monitor it went full screen on.
    DisplayInfo monitor_;
    hall::HallSource* source_;
    int samples_;
    int width_, height_;
    std::unique_ptr<render::Window> window_;
    std::unique_ptr<hall::HallRenderer> renderer_;
    engine::Engine* engine_ = nullptr;
    render::PictureArray* pictures_ = nullptr;
    hall::HallLayout layout_;
    bool drawnDrum_ = false, wantDrum_ = false;
    uint64_t drawnVersion_ = 0;
    int drawnW_ = 0, drawnH_ = 0;
    bool dirty_ = true;
    uint64_t framesDrawn_ = 0;
};

}  // namespace tombola::app
