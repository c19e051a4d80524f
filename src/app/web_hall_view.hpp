#pragma once
// The hall window of the web build (?view=hall): the hall display alone,
// drawn from the lines the caller's window sends, on the frame after one
// arrives. It has no game, no store and no sound of its own, so it cannot
// change anything; reloading it shows the last line the caller stored.

#include <memory>

#include "hall/hall_renderer.hpp"
#include "hall/hall_state.hpp"
#include "render/window.hpp"

namespace tombola::app {

class WebHallView {
  public:
    // Null, with one logged line, when there is no WebGL 2.
    static std::unique_ptr<WebHallView> start();

    void frame();
    [[nodiscard]] int framesDrawn() const { return framesDrawn_; }

  private:
    WebHallView() = default;
    bool fitCanvas(int& width, int& height);

    std::unique_ptr<render::Window> window_;
    std::unique_ptr<hall::HallRenderer> renderer_;
    hall::HallState state_;
    int serial_ = -1;
    int drawnW_ = 0, drawnH_ = 0;
    bool dirty_ = true;
    int framesDrawn_ = 0;
};

}  // namespace tombola::app
