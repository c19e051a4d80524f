/*
 * Feeds hand-made SDL events to SdlInput and checks what comes out at either end: the fixture's
 * counters show which presses reached a button through the router, and the returned signal shows
 * what is left for the window to act on. The window size goes in with each event, so no real
 * window is needed.
 */
#include "engine/input/sdl_input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gfx/screen_fit.hpp"
#include "engine/ui/button.hpp"
#include "input_fixture.hpp"

using namespace tombola::engine;
using tombola::test::InputFixture;

namespace {

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, float fx, float fy, SDL_FingerID id = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = fx;
    e.tfinger.y = fy;
    return e;
}

SDL_Event key(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

}  // namespace

class SdlInputTest : public InputFixture {
  protected:
    // The router belongs to the base class, so it already exists when this member is built.
    SdlInput sdl{router};
};

TEST_F(SdlInputTest, MouseClicksLandOnTheScaledLayout) {
    // The interface space has the window's shape: 1920x1080 units in a
    // 16:9 window, wider or taller otherwise. A click at window pixels lands
    // at window / scale units, with no margins.
    struct Case {
        int w, h;
    };
    // The scale is the smaller ratio: 960x840 gives min(960 / 1920, 840 / 1080) = 0.5, and
    // 412x915, being upright, gives min(412 / 1080, 915 / 1920), about 0.381.
    for (Case c : {Case{1280, 720}, Case{960, 840}, Case{2560, 1080}, Case{412, 915}}) {
        const ScreenFit fit = ScreenFit::of(static_cast<float>(c.w), static_cast<float>(c.h));
        // The fake spin button of the fixture stands at (1700, 950) units;
        // move it where this window has room for it.
        auto* spinButton = f.scene().find("btnGira")->get<Button>();
        spinButton->rect = {fit.unitsWidth() * 0.8f, fit.unitsHeight() * 0.85f, 200, 140};
        // Cutting to whole pixels shifts the click by less than one pixel, well inside the button.
        const int x = static_cast<int>(fit.toWindowX(spinButton->rect.x));
        const int y = static_cast<int>(fit.toWindowY(spinButton->rect.y));
        // The click callbacks hold references into n, so it is cleared in place and they stay
        // valid.
        n = {};
        sdl.handle(mouse(SDL_MOUSEBUTTONDOWN, x, y), c.w, c.h);
        sdl.handle(mouse(SDL_MOUSEBUTTONUP, x, y), c.w, c.h);
        EXPECT_EQ(n.spin, 1) << c.w << "x" << c.h;
        EXPECT_NEAR(fit.scale,
                    std::min(c.w > c.h ? c.w / 1920.0 : c.w / 1080.0,
                             c.w > c.h ? c.h / 1080.0 : c.h / 1920.0),
                    1e-4);
    }
}

TEST_F(SdlInputTest, FingersCountOnceEvenWithTheirMouseEcho) {
    sdl.handle(finger(SDL_FINGERDOWN, 1700.0f / 1920, 950.0f / 1080), 1280, 720);
    // SDL_TOUCH_MOUSEID marks a mouse event made from a touch. It lands where the finger did, 1700
    // / 1920 * 1280 = 1133, so counting it too could press the button twice.
    sdl.handle(mouse(SDL_MOUSEBUTTONDOWN, 1133, 633, SDL_TOUCH_MOUSEID), 1280, 720);
    sdl.handle(mouse(SDL_MOUSEBUTTONUP, 1133, 633, SDL_TOUCH_MOUSEID), 1280, 720);
    sdl.handle(finger(SDL_FINGERUP, 1700.0f / 1920, 950.0f / 1080), 1280, 720);
    EXPECT_EQ(n.spin, 1);
}

TEST_F(SdlInputTest, KeysBecomeActionsAndTheWindowsOwnSignals) {
    // None means only that the window has nothing to do; the press itself shows in n.spin.
    EXPECT_EQ(sdl.handle(key(SDLK_SPACE), 1280, 720), SdlInput::Signal::None);
    EXPECT_EQ(sdl.handle(key(SDLK_SPACE, true), 1280, 720), SdlInput::Signal::None);
    EXPECT_EQ(n.spin, 1) << "a held key's repeats are not presses";
    EXPECT_EQ(sdl.handle(key(SDLK_F11), 1280, 720), SdlInput::Signal::ToggleFullscreen);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(sdl.handle(quit, 1280, 720), SdlInput::Signal::Quit);
}
