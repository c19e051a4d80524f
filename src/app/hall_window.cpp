#include "app/hall_window.hpp"

#include <algorithm>
#include <vector>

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

namespace {

std::vector<DisplayInfo> monitors() {
    std::vector<DisplayInfo> out;
    const int n = render::Window::displayCount();
    for (int i = 0; i < n; ++i) {
        DisplayInfo d;
        if (const char* name = SDL_GetDisplayName(i)) d.name = name;
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) == 0) d = {d.name, r.x, r.y, r.w, r.h};
        out.push_back(d);
    }
    return out;
}

}  // namespace

void HallWindow::openWindow() {
    if (window_) return;
    render::WindowConfig cfg;
    cfg.title = "Tombola - hall";
    cfg.width = width_;
    cfg.height = height_;
    // A monitor of its own, when there is one, gets the whole hall display.
    const std::vector<DisplayInfo> displays = monitors();
    const HallPlace place = openingPlace(displays, std::max(0, main_->displayIndex()));
    cfg.fullscreen = place.fullscreen;
    std::string why;
    window_ = render::Window::openBeside(*main_, cfg, place.display, &why);
    if (!window_) {
        engine::Log::warning("hall display: " + why);
        return;
    }
    if (place.fullscreen && place.display < static_cast<int>(displays.size()))
        monitor_ = displays[static_cast<size_t>(place.display)];
    if (!renderer_) renderer_ = hall::HallRenderer::create(samples_);
    dirty_ = true;
    int w = 0, h = 0;
    window_->size(w, h);
    const std::string size = " (" + std::to_string(w) + "x" + std::to_string(h) + ")";
    engine::Log::info(place.fullscreen ? "hall display: full screen on monitor " +
                                             std::to_string(place.display + 1) + size
                                       : "hall display: opened in a window" + size);
}

void HallWindow::place(const HallPlace& to) {
    // Out of full screen, onto the monitor, and full screen there if asked.
    if (window_->fullscreen()) window_->toggleFullscreen();
    const int at =
        static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(static_cast<unsigned>(to.display)));
    SDL_SetWindowPosition(window_->handle(), at, at);
    const std::vector<DisplayInfo> displays = monitors();
    if (to.fullscreen) {
        window_->toggleFullscreen();
        if (to.display < static_cast<int>(displays.size()))
            monitor_ = displays[static_cast<size_t>(to.display)];
    }
    engine::Log::info(
        to.fullscreen ? "hall display: its monitor went; full screen on monitor " +
                            std::to_string(to.display + 1)
                      : std::string("hall display: its monitor went; a window on the caller's"));
}

void HallWindow::closeWindow() {
    if (!window_) return;
    window_.reset();
    engine::Log::info("hall display: closed");
    main_->makeCurrent();
}

bool HallWindow::handle(const SDL_Event& e) {
    if (!window_) return false;
    if (e.type == SDL_DISPLAYEVENT) {
        // The hall's monitor went away: it goes to another of its own, or
        // stays open as a window on the caller's, and the game goes on as
        // before (the event is the game's too).
        if (auto to = afterDisplaysChanged(monitors(), monitor_, window_->fullscreen(),
                                           std::max(0, main_->displayIndex())))
            place(*to);
        dirty_ = true;
        return false;
    }
    Uint32 id = 0;
    switch (e.type) {
        case SDL_WINDOWEVENT:
            id = e.window.windowID;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            id = e.key.windowID;
            break;
        case SDL_TEXTINPUT:
            id = e.text.windowID;
            break;
        case SDL_MOUSEMOTION:
            id = e.motion.windowID;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            id = e.button.windowID;
            break;
        case SDL_MOUSEWHEEL:
            id = e.wheel.windowID;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            id = e.tfinger.windowID;
            break;
        default:
            return false;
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
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) {
        window_->toggleFullscreen();
        if (window_->fullscreen()) {
            const std::vector<DisplayInfo> displays = monitors();
            const int at = window_->displayIndex();
            if (at >= 0 && at < static_cast<int>(displays.size()))
                monitor_ = displays[static_cast<size_t>(at)];
        }
    }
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
    const bool drum = engine_ && pictures_ && hall::drumWanted(engine_->store(), scene);
    const bool same = !dirty_ && source_->version() == drawnVersion_ && w == drawnW_ &&
                      h == drawnH_ && drum == wantDrum_;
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
    // Only the drum moved: only its box is painted again.
    if (same)
        renderer_->renderDrum(layout_);
    else
        renderer_->render(layout_);
    renderer_->present();
    window_->swap();
    ++framesDrawn_;
    main_->makeCurrent();
}

}  // namespace tombola::app
