/*
 * Runs the hall display as a poll: each frame compares the page's serial with the last one taken,
 * decodes the newest line if it moved, and redraws only for a new state or canvas size. After the
 * swap the page is told which serial is shown.
 */
#include "app/web_hall_view.hpp"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "app/web_app.hpp"
#include "app/web_hall_link.hpp"
#include "engine/core/log.hpp"
#include "hall/hall_codec.hpp"
#include "hall/hall_layout.hpp"

namespace tombola::app {

namespace {
constexpr const char* kCanvas = "#canvas";
}  // namespace

std::unique_ptr<WebHallView> WebHallView::start() {
    std::unique_ptr<WebHallView> v(new WebHallView());
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    render::WindowConfig cfg;
    cfg.title = "Tombola - hall";
    cfg.width = std::max(64, static_cast<int>(cssW));
    cfg.height = std::max(64, static_cast<int>(cssH));
    v->window_ = render::Window::open(cfg);
    if (!v->window_) return nullptr;
    v->renderer_ = hall::HallRenderer::create(4);
    if (!v->renderer_) return nullptr;
    engine::Log::info("hall window: " + v->window_->glVersion());
    return v;
}

bool WebHallView::fitCanvas(int& width, int& height) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    // Also keeps the division below away from zero.
    if (cssW < 1 || cssH < 1) return false;
    double ratio = std::min(emscripten_get_device_pixel_ratio(), WebApp::kMaxPixelRatio);
    // Caps the area while keeping the shape: 2000x1000 CSS pixels at ratio 3 come down to about
    // 1.431, so 2862x1431.
    ratio = std::min(ratio, std::sqrt(WebApp::kMaxPixels / (cssW * cssH)));
    width = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    height = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    int haveW = 0, haveH = 0;
    emscripten_get_canvas_element_size(kCanvas, &haveW, &haveH);
    // Setting a canvas's size clears it even when the size is the same, so a matching one is left
    // alone.
    if (haveW != width || haveH != height)
        emscripten_set_canvas_element_size(kCanvas, width, height);
    return true;
}

void WebHallView::frame() {
    // Nothing the players' screen receives reaches a game: its events only
    // keep SDL's queue short.
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
    }
    const int serial = WebHallLink::serial();
    if (serial != serial_) {
        // Noted before decoding, so a damaged line is tried once, not on every frame.
        serial_ = serial;
        // A damaged line leaves the display as it was.
        if (auto next = hall::decodeHallState(WebHallLink::latest())) {
            state_ = std::move(*next);
            dirty_ = true;
        }
    }
    int w = 0, h = 0;
    // Returning here leaves dirty_ set, so a state that came while the canvas had no size is drawn
    // once it has one.
    if (!fitCanvas(w, h)) return;
    if (!dirty_ && w == drawnW_ && h == drawnH_) return;
    dirty_ = false;
    drawnW_ = w;
    drawnH_ = h;
    renderer_->render(hall::HallLayout::build(state_, w, h));
    renderer_->present();
    window_->swap();
    ++framesDrawn_;
    WebHallLink::shown(serial_);
}

}  // namespace tombola::app
