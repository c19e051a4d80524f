// The game at the window's shape: a finger on the spin button where the
// layout put it starts a spin, upright and across; and turning or resizing
// the window in the middle of a spin, a flight or the read-back changes
// nothing in the game.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/core/animator.hpp"
#include "engine/input/input_router.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/ui/button.hpp"
#include "game/toque.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

ScreenMetrics screenOf(float w, float h) {
    ScreenMetrics m;
    m.width = w;
    m.height = h;
    return m;
}

bool spinning(GameFixture& g) { return g.component<Bombo>()->aniBombo->getBool("bombo"); }

bool spinReady(GameFixture& g) {
    auto* spin = g.find("btnGiraImg")->get<Button>();
    return spin->acceptsPresses() && !spinning(g) &&
           g.component<Cuenco>()->moverOn == CarrierPhase::Idle &&
           g.find("botones")->get<Layer>()->offsetY == 0;
}

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(ScreenShape, ATouchOnTheSpinButtonWhereItStandsStartsASpin) {
    struct Size {
        int w, h;
    };
    for (Size size : {Size{1280, 720}, Size{412, 915}, Size{915, 412}, Size{820, 1180}}) {
        GameFixture g(4);
        g.key(keys::SaveNumeroBolas, 1);
        g.engine().setScreen(screenOf(static_cast<float>(size.w), static_cast<float>(size.h)));
        ASSERT_TRUE(g.load("juego"));
        InputRouter router(g.engine());
        SdlInput sdl(router);
        ASSERT_TRUE(g.runUntil([&] { return spinReady(g); }, 30)) << size.w << "x" << size.h;
        // Where the button is on the window, as the caller sees it.
        const ScreenFit fit = g.engine().interfaceFit();
        const Rect r = g.find("btnGiraImg")->get<Button>()->screenRect();
        const int x = static_cast<int>(fit.toWindowX(r.x)),
                  y = static_cast<int>(fit.toWindowY(r.y));
        ASSERT_TRUE(x > 0 && y > 0 && x < size.w && y < size.h)
            << "the spin button is off the window";
        EXPECT_FALSE(spinning(g));
        sdl.handle(mouse(SDL_MOUSEBUTTONDOWN, x, y), size.w, size.h);
        sdl.handle(mouse(SDL_MOUSEBUTTONUP, x, y), size.w, size.h);
        ASSERT_TRUE(g.runUntil([&] { return spinning(g); }, 2))
            << "no spin at " << size.w << "x" << size.h;
    }
}

// Six balls of a game and a read-back, its drawn order, the frame each
// ball reached the board and the frame the read-back ended.
struct Played {
    std::vector<int> order;
    std::vector<uint64_t> landed;
    uint64_t readBackEnd = 0;
    int lights = 0;
};

Played play(bool turnTheScreen) {
    GameFixture g(9);
    g.key(keys::SaveNumeroBolas, 1);
    g.key(keys::numeroVueltas, 1);
    EXPECT_TRUE(g.load("juego"));
    const ScreenMetrics shapes[] = {screenOf(412, 915),   screenOf(915, 412), screenOf(820, 1180),
                                    screenOf(2560, 1080), screenOf(360, 640), screenOf(1280, 720)};
    Played p;
    int last = 0;
    size_t turn = 0;
    auto step = [&] {
        // Every 13 frames another shape: through spins, flights and rests.
        if (turnTheScreen && g.engine().frameCount() % 13 == 0)
            g.engine().setScreen(shapes[turn++ % 6]);
        g.frame();
        if (Cuenco::cuentaBolas != last) {
            last = Cuenco::cuentaBolas;
            p.landed.push_back(g.engine().frameCount());
        }
    };
    auto* toque = g.component<Toque>();
    // Seven spins: the seventh sends the sixth ball from its rest before the
    // camera to the board.
    for (int n = 0; n < 7; ++n) {
        for (int i = 0; i < 60 * 60 && !spinReady(g); ++i) step();
        toque->BotonGirar();
        for (int i = 0; i < 60 * 90 && Cuenco::cuentaBolas <= n; ++i) step();
    }
    for (int i = 0; i < 60 * 30 && !spinReady(g); ++i) step();
    // The read-back, with the shape changing under it.
    toque->CompruebaNumeros();
    if (Object* canta = g.find("btnCanta")) canta->get<Button>()->press();
    for (int i = 0; i < 60 * 5; ++i) step();
    for (int i = 0; i < 60 * 60 && g.store().getInt(keys::SaveAudioCanta) != 0; ++i) step();
    p.readBackEnd = g.engine().frameCount();
    for (int k = 0; k < 6; ++k) p.order.push_back(g.store().getInt(keys::GuardaNumeDiez(k)));
    p.lights = g.scene().countTag("luz");
    return p;
}

TEST(ScreenShape, TurningTheWindowMidGameChangesNothingInTheGame) {
    const Played still = play(false);
    const Played turned = play(true);
    ASSERT_EQ(still.order.size(), 6u);
    EXPECT_EQ(still.lights, 6);
    for (int n : still.order) EXPECT_GT(n, 0) << "a ball was not drawn";
    EXPECT_EQ(turned.order, still.order) << "the same balls in the same order";
    EXPECT_EQ(turned.landed, still.landed) << "each on the same frame";
    EXPECT_EQ(turned.lights, still.lights) << "every ball lit once";
    EXPECT_EQ(turned.readBackEnd, still.readBackEnd) << "the read-back ran the same";
}

}  // namespace
}  // namespace tombola::test
