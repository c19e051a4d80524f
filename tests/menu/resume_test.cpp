// Resuming a stored game from the menu: the stored draw comes back as it was
// left (board, last-ten panel, the newest ball's ring, the set it was played
// with) whatever was pressed on the menu since, and only a new game's first
// ball replaces it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "draw/ultimas_diez_bolas.hpp"
#include "drum/bombo.hpp"
#include "engine/ui/image.hpp"
#include "menu/menu_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// Plays balls of a 75-ball game by hand: each lands in the bowl, rests before
// the camera and (all but the last) goes on to the board.
void playSeventyFive(MenuFixture& f, const std::vector<int>& balls, bool lastStaysAtRest) {
    f.set(keys::SaveNumeroBolas, code(BallSet::Balls75));
    ASSERT_TRUE(f.load("juego"));
    f.simulate(1.2);
    for (size_t i = 0; i < balls.size(); ++i) {
        auto* bombo = f.component<Bombo>();
        auto* cuenco = f.component<Cuenco>();
        Object* ball = bombo->lasBolas->findChild(std::to_string(balls[i]));
        ASSERT_NE(ball, nullptr) << balls[i];
        bombo->bolaDentro = 1;
        cuenco->OnCollisionEnter(*ball);
        ASSERT_TRUE(f.runUntil([&] { return cuenco->moverOn == CarrierPhase::AtCamera; }, 15))
            << "ball " << balls[i] << " at rest";
        if (lastStaysAtRest && i + 1 == balls.size()) break;
        cuenco->moverOn = CarrierPhase::ToBoard;  // on to the board, as the next spin sends it
        ASSERT_TRUE(f.runUntil([&] { return cuenco->moverOn == CarrierPhase::Idle; }, 5))
            << "ball " << balls[i] << " on the board";
    }
}

std::vector<std::string> panelPictures() {
    std::vector<std::string> shown;
    UltimasDiezBolas* panel = UltimasDiezBolas::instancia.get();
    if (!panel) return shown;
    for (auto& img : panel->diezUltimaImg)
        if (img && !img->picture.empty()) shown.push_back(img->picture);
    return shown;
}

std::vector<std::string> ringed(MenuFixture& f) {
    std::vector<std::string> lights;
    for (auto& light : f.find("tablePadre")->children())
        if (Object* ring = light->findChild("ImgCirculo"); ring && ring->activeInHierarchy())
            lights.push_back(light->name());
    return lights;
}

void resumeFromMenu(MenuFixture& f, const char* firstPress) {
    ASSERT_TRUE(f.load("inicio"));
    if (firstPress) {
        // Another set is pressed, its advert taken, then RECOVER.
        ASSERT_TRUE(f.press(firstPress));
        ASSERT_TRUE(f.passAdvertTurn());
        ASSERT_TRUE(f.press("btnContinua"));
    } else {
        ASSERT_TRUE(f.press("btnContinua"));
        ASSERT_TRUE(f.passAdvertTurn());
        ASSERT_TRUE(f.press("btnContinua"));
    }
    ASSERT_TRUE(f.runUntil([&] { return f.scene().name() == "juego"; }, 6.0));
    f.simulate(1.2);
}

TEST(Resume, BringsBackThePanelAndTheRingWithTheBallLeftBeforeTheCamera) {
    MenuFixture f;
    ASSERT_NO_FATAL_FAILURE(playSeventyFive(f, {11, 28, 62}, true));
    ASSERT_NO_FATAL_FAILURE(resumeFromMenu(f, nullptr));
    EXPECT_EQ(f.scene().countTag("luz"), 3);
    EXPECT_EQ(panelPictures(), (std::vector<std::string>{"img75/11", "img75/28", "img75/62"}));
    EXPECT_EQ(ringed(f), std::vector<std::string>{"62"}) << "the newest ball keeps its ring";
    EXPECT_EQ(f.get(keys::diezCount), 3);
    // The next ball takes the ring over and joins the panel after them.
    auto* bombo = f.component<Bombo>();
    auto* cuenco = f.component<Cuenco>();
    bombo->bolaDentro = 1;
    cuenco->OnCollisionEnter(*bombo->lasBolas->findChild("5"));
    ASSERT_TRUE(f.runUntil([&] { return cuenco->moverOn == CarrierPhase::AtCamera; }, 15));
    cuenco->moverOn = CarrierPhase::ToBoard;
    ASSERT_TRUE(f.runUntil([&] { return cuenco->moverOn == CarrierPhase::Idle; }, 5));
    EXPECT_EQ(ringed(f), std::vector<std::string>{"5"});
    EXPECT_EQ(panelPictures(),
              (std::vector<std::string>{"img75/11", "img75/28", "img75/62", "img75/5"}));
}

TEST(Resume, AfterAnotherSetsAdvertPlaysTheStoredGame) {
    MenuFixture f;
    ASSERT_NO_FATAL_FAILURE(playSeventyFive(f, {7, 40}, false));
    ASSERT_NO_FATAL_FAILURE(resumeFromMenu(f, "btn90"));
    EXPECT_EQ(f.get(keys::SaveNumeroBolas), code(BallSet::Balls75)) << "the stored game's set";
    EXPECT_EQ(f.scene().countTag("luz"), 2);
    EXPECT_EQ(Cuenco::cuentaBolas, 2);
    auto* bombo = f.component<Bombo>();
    EXPECT_EQ(bombo->lasBolas->childCount(), 73u) << "a 75-ball drum without the two drawn";
    for (int n : {7, 40}) EXPECT_EQ(f.get(keys::ContinuaNumero(n)), 1) << n;
    EXPECT_EQ(panelPictures(), (std::vector<std::string>{"img75/7", "img75/40"}));
}

TEST(Resume, ANewGameKeepsTheStoredDrawUntilItsFirstBall) {
    MenuFixture f;
    ASSERT_NO_FATAL_FAILURE(playSeventyFive(f, {3, 50}, false));
    // A new game starts, and is left before its first ball.
    ASSERT_TRUE(f.load("juego"));
    f.simulate(3);
    EXPECT_EQ(f.scene().countTag("luz"), 0) << "a new game shows an empty board";
    EXPECT_TRUE(panelPictures().empty());
    for (int n : {3, 50}) EXPECT_EQ(f.get(keys::ContinuaNumero(n)), 1) << n;
    EXPECT_EQ(f.get(keys::SaveBtnContinua), 1);
    EXPECT_EQ(f.get(keys::GuardaNumeDiez(1)), 50);
    // Its first ball replaces the stored draw.
    auto* bombo = f.component<Bombo>();
    bombo->bolaDentro = 1;
    f.component<Cuenco>()->OnCollisionEnter(*bombo->lasBolas->findChild("9"));
    for (int n : {3, 50}) EXPECT_EQ(f.get(keys::ContinuaNumero(n)), 0) << n;
    EXPECT_EQ(f.get(keys::ContinuaNumero(9)), 1);
    EXPECT_EQ(f.get(keys::ContinuaNumeroBolas), 1);
    EXPECT_EQ(f.get(keys::diezCount), 0);
    EXPECT_EQ(f.get(keys::GuardaNumeDiez(1)), 0);
}

}  // namespace
}  // namespace tombola::test
