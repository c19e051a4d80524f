// The game screen's controls over real physics: the advert gate around the
// repeat, and a whole 90-ball game in automatic play.

#include <gtest/gtest.h>

#include <string>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/core/animator.hpp"
#include "engine/ui/button.hpp"
#include "game/toque.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// Calls Toque's methods directly on a loaded game scene, steps the frames, and judges the outcome
// from the store, the scene's objects and the count of drawn balls. The gate is an integer in the
// store, which this helper reads back for comparison with the AdvertGate codes.
int gate(GameFixture& f) { return f.store().getInt(std::string(keys::Publicidad)); }

TEST(AdvertGate, RepeatTakesTwoPressesAroundTheAdvertTurn) {
    GameFixture f;
    f.key(std::string(keys::SaveNumeroBolas), 1);
    f.load("juego");
    // Stored after the load, so that the repeat has a nonzero count to erase; it must read 0 at
    // the end.
    f.store().setInt(std::string(keys::ContinuaNumeroBolas), 9);
    // The reference turns false when its object is destroyed, which is how the test sees the scene
    // being replaced. The plain toque pointer belongs to the old scene and is not used after that.
    Ref<Object> first(f.find("toque"));
    auto* toque = f.component<Toque>();
    toque->RepetirPartida();
    toque->RepetirPartida();  // twice in one frame: the second finds the gate at 1
    EXPECT_EQ(gate(f), code(AdvertGate::Requested));
    f.frames(1);
    EXPECT_EQ(gate(f), code(AdvertGate::TurnOver))
        << "the controller takes the turn on the next frame, advert or not";
    EXPECT_TRUE(first) << "nothing else happened";
    // The gate now stands at TurnOver, so this press starts the new game instead of asking for
    // another advert turn.
    toque->RepetirPartida();
    f.frames(1);
    EXPECT_FALSE(first) << "the game scene was built afresh";
    EXPECT_EQ(gate(f), code(AdvertGate::Idle));
    EXPECT_EQ(f.store().getInt(std::string(keys::SaveContinuar)), 0);
    EXPECT_EQ(f.store().getInt(std::string(keys::ContinuaNumeroBolas)), 0);
    EXPECT_EQ(f.store().getInt(std::string(keys::SaveNumeroBolas)), 1) << "the same choice is kept";
}

TEST(AdvertGate, AStartingGameLetsTheGateRestOnTheNextFrame) {
    GameFixture f;
    f.key(std::string(keys::SaveNumeroBolas), 1);
    f.load("juego");
    // Set after the load, so the running scene itself has to bring the gate back to Idle.
    f.store().setInt(std::string(keys::Publicidad), code(AdvertGate::GameStarting));
    f.frames(1);
    EXPECT_EQ(gate(f), code(AdvertGate::Idle));
}

TEST(AutomaticPlay, ANinetyBallGameRunsToItsEndByItself) {
    GameFixture f(5);
    f.key(std::string(keys::SaveNumeroBolas), 2);
    f.load("juego");
    f.simulate(6.5);
    auto* toque = f.component<Toque>();
    auto* bombo = f.component<Bombo>();
    toque->BotonAutomatico();
    EXPECT_EQ(toque->automaticOn, 1);
    toque->BotonGirar();  // the spin button does nothing in automatic play
    // The limit makes a stalled game fail with the number of balls reached instead of running
    // forever.
    ASSERT_TRUE(f.runUntil([] { return Cuenco::cuentaBolas == 90; }, 4000))
        << Cuenco::cuentaBolas << " drawn";
    // The new-game text may appear some time after ball 90 is counted, so it gets a wait of its
    // own before the buttons are checked.
    ASSERT_TRUE(f.runUntil([&] { return f.find("texNewGame")->activeSelf(); }, 60));
    for (const char* b : {"btnGiraImg", "btnAutoImg", "btnAud", "btnAtras"})
        EXPECT_FALSE(f.find(b)->get<Button>()->interactable) << b;
    EXPECT_TRUE(f.find("btnMenu")->get<Button>()->interactable) << "the read-back is in the menu";
    EXPECT_EQ(bombo->bomboActivo, 0);
    // Gives a spin that should not come the time to begin. The lights and the stored count must
    // then both still be 90.
    f.simulate(30);
    EXPECT_FALSE(bombo->aniBombo->getBool("bombo")) << "no spin after the last ball";
    EXPECT_EQ(f.scene().countTag("luz"), 90);
    EXPECT_EQ(f.store().getInt(std::string(keys::ContinuaNumeroBolas)), 90);
}

}  // namespace
}  // namespace tombola::test
