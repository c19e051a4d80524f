#include "engine/input/sdl_input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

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
    SdlInput sdl{router};
};

TEST_F(SdlInputTest, MouseClicksLandOnTheScaledLayout) {
    // The spin button at (1700, 950) of 1920x1080 is at (1133, 633) of a
    // 1280x720 window, and at (1700 * 0.5, 950 * 0.5 + 150) of a 960x840
    // window (fitted to its width, centred up and down).
    struct Case {
        int w, h, x, y;
    };
    for (Case c : {Case{1280, 720, 1133, 633}, Case{960, 840, 850, 625}, Case{2560, 1080, 2020, 950}}) {
        n = {};
        sdl.handle(mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y), c.w, c.h);
        sdl.handle(mouse(SDL_MOUSEBUTTONUP, c.x, c.y), c.w, c.h);
        EXPECT_EQ(n.spin, 1) << c.w << "x" << c.h;
    }
}

TEST_F(SdlInputTest, FingersCountOnceEvenWithTheirMouseEcho) {
    sdl.handle(finger(SDL_FINGERDOWN, 1700.0f / 1920, 950.0f / 1080), 1280, 720);
    sdl.handle(mouse(SDL_MOUSEBUTTONDOWN, 1133, 633, SDL_TOUCH_MOUSEID), 1280, 720);
    sdl.handle(mouse(SDL_MOUSEBUTTONUP, 1133, 633, SDL_TOUCH_MOUSEID), 1280, 720);
    sdl.handle(finger(SDL_FINGERUP, 1700.0f / 1920, 950.0f / 1080), 1280, 720);
    EXPECT_EQ(n.spin, 1);
}

TEST_F(SdlInputTest, KeysBecomeActionsAndTheWindowsOwnSignals) {
    EXPECT_EQ(sdl.handle(key(SDLK_SPACE), 1280, 720), SdlInput::Signal::None);
    EXPECT_EQ(sdl.handle(key(SDLK_SPACE, true), 1280, 720), SdlInput::Signal::None);
    EXPECT_EQ(n.spin, 1) << "a held key's repeats are not presses";
    EXPECT_EQ(sdl.handle(key(SDLK_F11), 1280, 720), SdlInput::Signal::ToggleFullscreen);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(sdl.handle(quit, 1280, 720), SdlInput::Signal::Quit);
}
