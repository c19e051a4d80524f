#include "app/hall_window.hpp"

#include "engine/core/log.hpp"
#include "hall/hall_drum_setting.hpp"
#include "hall/hall_layout.hpp"

namespace tombola::app {

void HallWindow::toggle() {
    if (window_)
        closeWindow();
    else
        openWindow();
}

void HallWindow::openWindow() {
    if (window_) return;
    render::WindowConfig cfg;
    cfg.title = "Tombola - hall";
    cfg.width = width_;
    cfg.height = height_;
    // A monitor of its own, when there is one, gets the whole hall display.
    int display = main_->displayIndex();
    if (render::Window::displayCount() > 1) {
        display = display == 0 ? 1 : 0;
        cfg.fullscreen = true;
    }
    std::string why;
    window_ = render::Window::openBeside(*main_, cfg, display < 0 ? 0 : display, &why);
    if (!window_) {
        engine::Log::warning("hall display: " + why);
        return;
    }
    if (!renderer_) renderer_ = hall::HallRenderer::create(samples_);
    dirty_ = true;
    engine::Log::info(cfg.fullscreen ? "hall display: full screen on monitor " + std::to_string(display + 1)
                                     : std::string("hall display: opened in a window"));
}

void HallWindow::closeWindow() {
    window_.reset();
    main_->makeCurrent();
}

bool HallWindow::handle(const SDL_Event& e) {
    if (!window_) return false;
    if (e.type == SDL_DISPLAYEVENT) {
        // The hall's monitor went away: it stays open as a window on the one
        // left, and the game goes on as before.
        if (window_->fullscreen() && render::Window::displayCount() <= 1) window_->toggleFullscreen();
        dirty_ = true;
        return false;
    }
    Uint32 id = 0;
    switch (e.type) {
    case SDL_WINDOWEVENT: id = e.window.windowID; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: id = e.key.windowID; break;
    case SDL_TEXTINPUT: id = e.text.windowID; break;
    case SDL_MOUSEMOTION: id = e.motion.windowID; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: id = e.button.windowID; break;
    case SDL_MOUSEWHEEL: id = e.wheel.windowID; break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: id = e.tfinger.windowID; break;
    default: return false;
    }
    if (id != window_->id()) return false;
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            closeWindow();
            return true;
        }
        dirty_ = true;  // shown, exposed, resized: draw it again
    }
    // The hall takes no input for the game; it only goes full screen and
    // back, and shows or leaves out its drum (kept for the next time).
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) window_->toggleFullscreen();
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_d && engine_) {
        hall::setDrumShown(engine_->store(), !hall::drumShown(engine_->store()));
        dirty_ = true;
    }
    return true;
}

void HallWindow::update() {
    if (!window_ || !renderer_) return;
    const hall::HallState& state = source_->refresh();
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    const engine::Scene* scene = engine_ ? engine_->scene() : nullptr;
    const bool drum = scene && pictures_ && hall::drumShown(engine_->store()) && hall::HallDrumView::hasDrum(*scene);
    const bool same = !dirty_ && source_->version() == drawnVersion_ && w == drawnW_ && h == drawnH_ && drum == wantDrum_;
    if (same && !drum) return;
    if (!same) layout_ = hall::HallLayout::build(state, w, h, drum);
    // A still state with the drum turning: drawn again when the drum moved.
    const bool moved = renderer_->prepareDrum(layout_, scene, pictures_);
    if (same && !moved) return;
    dirty_ = false;
    drawnVersion_ = source_->version();
    drawnW_ = w;
    drawnH_ = h;
    wantDrum_ = drum;
    drawnDrum_ = layout_.drum() != nullptr;
    window_->makeCurrent();
    renderer_->render(layout_);
    renderer_->present();
    window_->swap();
    ++framesDrawn_;
    main_->makeCurrent();
}

}  // namespace tombola::app
