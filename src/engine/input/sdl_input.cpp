/*
 * Translates SDL events into calls on the router, or into a signal for the caller when the window
 * has to act. Mouse and finger positions pass through the same screen fit, so the router sees one
 * coordinate space for both. Nothing is remembered between events: which pointer is down is the
 * router's state.
 */
#include "engine/input/sdl_input.hpp"

#include <SDL.h>

#include <optional>

namespace tombola::engine {

namespace {

std::optional<Key> keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_a:
            return Key::A;
        case SDLK_m:
            return Key::M;
        case SDLK_r:
            return Key::R;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlInput::Signal SdlInput::handle(const SDL_Event& e, int windowWidth, int windowHeight) {
    const ScreenFit fit =
        ScreenFit::of(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    auto refX = [&](float wx) { return fit.toReferenceX(wx); };
    auto refY = [&](float wy) { return fit.toReferenceY(wy); };
    switch (e.type) {
        case SDL_QUIT:
            return Signal::Quit;
        case SDL_KEYDOWN: {
            // SDL repeats a key while it is held; without this, holding Space would press its
            // button over and over and holding F11 would keep toggling full screen.
            if (e.key.repeat) return Signal::None;
            // H opens the hall display wherever the caller is; the window owns it.
            if (e.key.keysym.sym == SDLK_h) return Signal::ToggleHall;
            auto key = keyOf(e.key.keysym.sym);
            if (!key) return Signal::None;
            if (*key == Key::F11) return Signal::ToggleFullscreen;
            // The result is dropped, as a key that pressed nothing needs no answer. Escape with no
            // button bound may still quit, but through the engine and not through Signal::Quit.
            router_->keyPress(*key);
            return Signal::None;
        }
        // Touches also arrive as synthetic mouse events; those are skipped so a
        // finger counts once.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                router_->pointerDown(refX(static_cast<float>(e.button.x)),
                                     refY(static_cast<float>(e.button.y)));
            return Signal::None;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                router_->pointerUp(refX(static_cast<float>(e.button.x)),
                                   refY(static_cast<float>(e.button.y)));
            return Signal::None;
        case SDL_MOUSEMOTION:
            // No button check here: the router also follows the mouse while nothing is held, to
            // keep the pointer position current.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                router_->pointerMove(refX(static_cast<float>(e.motion.x)),
                                     refY(static_cast<float>(e.motion.y)));
            return Signal::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger positions are fractions of the window.
            float x = refX(e.tfinger.x * static_cast<float>(windowWidth));
            // In a window 720 high, a finger at 0.5 becomes 360 before the fit is applied.
            float y = refY(e.tfinger.y * static_cast<float>(windowHeight));
            // The router compares this id with the one that went down, so a second finger cannot
            // drag or release what the first holds.
            auto id = static_cast<int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                router_->pointerDown(x, y, id);
            else if (e.type == SDL_FINGERUP)
                router_->pointerUp(x, y, id);
            else
                router_->pointerMove(x, y, id);
            return Signal::None;
        }
        default:
            return Signal::None;
    }
}

}  // namespace tombola::engine
