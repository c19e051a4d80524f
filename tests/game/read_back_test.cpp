// The read-back as a caller checking a claim meets it: it counts every ball
// called (the one resting before the camera too), waits for a ball being
// drawn in automatic play instead of only stopping it, is there at the end of
// the game, lights each number long enough to follow, and says why when it
// cannot start.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/core/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/flash_notice.hpp"
#include "engine/ui/text.hpp"
#include "game/toque.hpp"
#include "support/game_fixture.hpp"
#include "voice/canta_numeros.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// Puts chosen balls through a running game and compares the clips logged for the read-back button
// with the calls expected. load() comes first, since it fills the pointers that the other helpers
// use; draw() then brings out one ball at a time, and readBack() presses the button and follows
// the stored flag to 1 and back to 0. A failed ASSERT leaves only the helper it stands in, so the
// tests wrap load() and draw() in ASSERT_NO_FATAL_FAILURE.
struct ReadBackGame {
    GameFixture f;
    Bombo* bombo = nullptr;
    Cuenco* cuenco = nullptr;
    Toque* toque = nullptr;

    void load(int numeroBolas, int letra = 0) {
        f.key(keys::SaveNumeroBolas, numeroBolas);
        f.key(keys::SaveLetra, letra);
        ASSERT_TRUE(f.load("juego"));
        f.simulate(1.2);
        bombo = f.component<Bombo>();
        cuenco = f.component<Cuenco>();
        toque = f.component<Toque>();
        ASSERT_TRUE(bombo && cuenco && toque);
    }
    // Ball n comes out, is called and rests before the camera; unless it is
    // to stay there, it goes on to the board.
    void draw(int n, bool stayAtRest = false) {
        Object* ball = bombo->lasBolas->findChild(std::to_string(n));
        ASSERT_NE(ball, nullptr) << n;
        // The drum is not spun here, so what a ball leaving it would have set is set by hand
        // before the collision is reported.
        bombo->bolaDentro = 1;
        bombo->ultimaBola = ball->name();  // it passed the drum's exit
        cuenco->OnCollisionEnter(*ball);
        ASSERT_TRUE(f.runUntil([&] { return cuenco->moverOn == CarrierPhase::AtCamera; }, 15)) << n;
        if (stayAtRest) return;
        // The carrier is sent on by hand. Waiting for Idle then leaves it free for the next ball.
        cuenco->moverOn = CarrierPhase::ToBoard;
        ASSERT_TRUE(f.runUntil([&] { return cuenco->moverOn == CarrierPhase::Idle; }, 5)) << n;
    }
    void press() {
        // The button is in the menu, so the menu is opened first. Some tests have opened it
        // already, and the second call must do no harm.
        toque->Menu();
        ASSERT_TRUE(f.find("btnCanta")->get<Button>()->press());
    }
    bool reading() { return f.store().getInt(keys::SaveAudioCanta) == 1; }
    std::vector<std::string> heard() {
        std::vector<std::string> clips;
        for (const auto& rec : f.audio().playLog().records())
            if (rec.source == "btnCanta") clips.push_back(rec.clip);
        return clips;
    }
    // Presses the read-back and runs it to its end.
    std::vector<std::string> readBack() {
        // Drops what was logged earlier, so that heard() returns this read-back alone.
        f.audio().playLog().clear();
        press();
        // The start is awaited first, because the flag is still 0 just after the press and the
        // wait for the end would succeed at once.
        EXPECT_TRUE(f.runUntil([&] { return reading(); }, 30)) << "the read-back never started";
        EXPECT_TRUE(f.runUntil([&] { return !reading(); }, 120)) << "the read-back never ended";
        return heard();
    }
};

// Sorts its own copy, so callers may list balls in draw order: {42, 7} gives "en/7", "en/42".
std::vector<std::string> english(std::vector<int> numbers) {
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::string> clips;
    for (int n : numbers) clips.push_back("en/" + std::to_string(n));
    return clips;
}

TEST(ReadBack, TheBallRestingBeforeTheCameraCounts) {
    ReadBackGame g;
    ASSERT_NO_FATAL_FAILURE(g.load(1));
    for (int n : {42, 7, 15, 60}) ASSERT_NO_FATAL_FAILURE(g.draw(n));
    // Ball 3 is the fifth and stays before the camera. The four on the board are too few for a
    // read-back, so it can start only if this one counts.
    ASSERT_NO_FATAL_FAILURE(g.draw(3, true));
    g.toque->Menu();
    g.f.frames(1);
    EXPECT_EQ(g.f.find("texComprueba")->get<Text>()->content, "On");
    EXPECT_EQ(g.readBack(), english({42, 7, 15, 60, 3}));
}

TEST(ReadBack, WithColumnLettersEachNumberIsCalledWithItsLetterInOrder) {
    ReadBackGame g;
    ASSERT_NO_FATAL_FAILURE(g.load(1, 1));
    for (int n : {60, 3, 42, 15}) ASSERT_NO_FATAL_FAILURE(g.draw(n));
    ASSERT_NO_FATAL_FAILURE(g.draw(7, true));
    // Five balls give ten clips, a letter before each number. 15 is the last number of column B
    // and 60 the last of G, so both column edges are covered.
    const std::vector<std::string> expected{"en/B",  "en/3", "en/B",  "en/7", "en/B",
                                            "en/15", "en/N", "en/42", "en/G", "en/60"};
    EXPECT_EQ(g.readBack(), expected) << "B 3, B 7, B 15, N 42, G 60";
}

TEST(ReadBack, InAutomaticPlayItWaitsForTheBallThenReads) {
    ReadBackGame g;
    g.f.key(keys::numeroVueltas, 1);
    ASSERT_NO_FATAL_FAILURE(g.load(1));
    for (int n : {1, 2, 3, 4, 5}) ASSERT_NO_FATAL_FAILURE(g.draw(n));
    g.f.simulate(6);
    g.toque->BotonAutomatico();
    // Waits until a draw is under way, so that the request below arrives in the middle of it.
    ASSERT_TRUE(g.f.runUntil([&] { return g.bombo->aniBombo->getBool("bombo"); }, 10))
        << "the drum turns";
    g.f.audio().playLog().clear();
    // Pressed mid-draw: the menu is only open between draws, so the press
    // comes as the scenario runner or a keyboard would give it.
    g.toque->CompruebaNumeros();
    g.f.component<CantaNumeros>()->LeerNumeros();
    EXPECT_EQ(g.toque->automaticOn, 0) << "automatic play stops for it";
    ASSERT_TRUE(g.f.runUntil([&] { return g.reading(); }, 90)) << "it never read";
    // Five balls were drawn by hand, and the one under way makes six.
    EXPECT_EQ(Cuenco::cuentaBolas, 6) << "the ball being drawn was called first";
    EXPECT_EQ(g.cuenco->moverOn, CarrierPhase::AtCamera);
    ASSERT_TRUE(g.f.runUntil([&] { return !g.reading(); }, 120));
    // The drum picks the sixth ball, so its number is taken from the bowl; english() then sorts it
    // into its place among the five.
    std::vector<int> drawn{1, 2, 3, 4, 5, std::atoi(g.cuenco->nombreLuz.c_str())};
    EXPECT_EQ(g.heard(), english(drawn));
}

TEST(ReadBack, AtTheEndOfTheGameTheCallerCanReadBack) {
    ReadBackGame g;
    // A range of 1 to 5 makes a game of five balls, so the fifth draw both ends it and reaches the
    // least a read-back needs.
    g.f.key(keys::SaveBolaSelec, 5);
    g.f.key(keys::SaveBolaSelecMin, 1);
    ASSERT_NO_FATAL_FAILURE(g.load(0));
    for (int n : {4, 2, 5, 1}) ASSERT_NO_FATAL_FAILURE(g.draw(n));
    ASSERT_NO_FATAL_FAILURE(g.draw(3, true));
    ASSERT_TRUE(g.f.runUntil([&] { return g.f.find("texNewGame")->activeSelf(); }, 10))
        << "game over";
    g.f.simulate(4);
    ASSERT_TRUE(g.f.find("btnMenu")->get<Button>()->press()) << "the menu is still reachable";
    ASSERT_TRUE(g.f.find("btnCanta")->activeInHierarchy());
    EXPECT_EQ(g.readBack(), english({1, 2, 3, 4, 5}));
}

TEST(ReadBack, EachNumberStaysLitLongEnoughToFollow) {
    ReadBackGame g;
    ASSERT_NO_FATAL_FAILURE(g.load(1));
    for (int n : {10, 20, 30, 40, 50}) ASSERT_NO_FATAL_FAILURE(g.draw(n));
    g.press();
    ASSERT_TRUE(g.f.runUntil([&] { return g.reading(); }, 30));
    // Ball 10 is the lowest drawn, so its light is the first to come on.
    Animator* light = g.f.find("tablePadre")->findChild("10")->get<Animator>();
    ASSERT_TRUE(g.f.runUntil([&] { return light->getBool("luzTablero"); }, 5));
    double lit = 0;
    while (light->getBool("luzTablero") && lit < 10) {
        g.f.frame();
        // Counts game time: at a time scale of 2, each frame adds twice its length. The limit of
        // 10 in the loop ends the test if the light never goes out.
        lit += GameFixture::kFrame * g.f.engine().timeScale();
    }
    // The small margin allows for time being counted in whole frames.
    EXPECT_GE(lit, CantaNumeros::kLightSeconds - 0.02);
}

TEST(ReadBack, BeforeTheFifthBallItShowsWhyItCannotStart) {
    ReadBackGame g;
    ASSERT_NO_FATAL_FAILURE(g.load(1));
    // Four balls, one short of the five needed.
    for (int n : {8, 9, 10, 11}) ASSERT_NO_FATAL_FAILURE(g.draw(n));
    g.toque->Menu();
    g.f.frames(2);
    EXPECT_EQ(g.f.find("texComprueba")->get<Text>()->content, "Off") << "not available yet";
    // The button can still be pressed while its text says Off; the press brings up the notice
    // instead of a read-back.
    g.press();
    g.f.simulate(1.2);
    EXPECT_FALSE(g.reading());
    auto* notice = g.f.find("avisoJuego")->get<FlashNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->showing());
    EXPECT_EQ(notice->line(), "READ-BACK FROM 5 BALLS");
}

}  // namespace
}  // namespace tombola::test
