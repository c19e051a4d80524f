// The letter panel: letter buttons, all in / all out, the check that keeps
// at least one letter, and a letters game with a single letter.

#include <gtest/gtest.h>

#include <string>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "drum/bombo.hpp"
#include "engine/core/animator.hpp"
#include "menu/btn_abc.hpp"
#include "menu/inicio.hpp"
#include "menu/menu_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// Path of a letter's button, counted from 0: letter 4 is "panelBtn/4".
std::string letter(int i) { return "panelBtn/" + std::to_string(i); }
// ImgOff is the mark of a letter out of play, so true here goes with a stored 1.
bool markShown(MenuFixture& f, int i) { return f.find(letter(i) + "/ImgOff")->activeSelf(); }
// True means open, the reverse of the flag panel's "bandera" bool.
bool panelOpen(MenuFixture& f) { return f.find("panelAbc")->get<Animator>()->getBool("panelAbc"); }

// Opens the panel and lets it slide in, so its buttons take presses.
void openPanel(MenuFixture& f) {
    f.inicio().BtnAjusteAbc();
    f.simulate(0.5);
}

// The keys are set before the menu opens and the panel stays closed, so the marks have to be right
// from loading alone. The other letters are checked too, to catch a mark on the wrong one.
TEST(LetterPanel, EachButtonKnowsItsLetterAndShowsItsStoredState) {
    MenuFixture f;
    f.set(keys::EliminaLetra(5), 1);
    f.set(keys::EliminaLetra(26), 1);
    f.openMenu();
    for (int i = 0; i < kLetterCount; ++i) {
        EXPECT_EQ(f.find(letter(i))->get<BtnAbc>()->numero, i);
        EXPECT_EQ(markShown(f, i), i == 5 || i == 26) << "letter " << i;
    }
}

// The key goes 0, 1, 0, and the mark is checked after each press so that the two cannot drift
// apart.
TEST(LetterPanel, ALetterButtonTogglesItsLetterAndStoresIt) {
    MenuFixture f;
    f.openMenu();
    openPanel(f);
    ASSERT_TRUE(f.press(letter(14)));
    EXPECT_EQ(f.get(keys::EliminaLetra(14)), 1);
    EXPECT_TRUE(markShown(f, 14));
    ASSERT_TRUE(f.press(letter(14)));
    EXPECT_EQ(f.get(keys::EliminaLetra(14)), 0);
    EXPECT_FALSE(markShown(f, 14));
}

// openPanel is left out on purpose. Besides the refused presses, the key is read to show that
// nothing was stored.
TEST(LetterPanel, TakesNoPressesWhileClosed) {
    MenuFixture f;
    f.openMenu();
    EXPECT_FALSE(f.press(letter(0)));
    EXPECT_FALSE(f.press("btnTodasOf"));
    EXPECT_EQ(f.get(keys::EliminaLetra(0)), 0);
}

TEST(LetterPanel, AllOutAndAllIn) {
    MenuFixture f;
    f.openMenu();
    openPanel(f);
    ASSERT_TRUE(f.press("btnTodasOf"));
    for (int i = 0; i < kLetterCount; ++i) {
        EXPECT_EQ(f.get(keys::EliminaLetra(i)), 1);
        EXPECT_TRUE(markShown(f, i));
    }
    // Starts with every letter out, so each key has to go from 1 back to 0.
    ASSERT_TRUE(f.press("btnTodasOn"));
    for (int i = 0; i < kLetterCount; ++i) {
        EXPECT_EQ(f.get(keys::EliminaLetra(i)), 0);
        EXPECT_FALSE(markShown(f, i));
    }
}

// Two of the letters set are next to each other and one is far off, so a shifted or wholesale
// rewrite on opening would show.
TEST(LetterPanel, OpeningChangesNoKey) {
    MenuFixture f;
    for (int i : {1, 2, 3, 20}) f.set(keys::EliminaLetra(i), 1);
    f.openMenu();
    openPanel(f);
    EXPECT_TRUE(panelOpen(f));
    for (int i = 0; i < kLetterCount; ++i) {
        const bool out = i == 1 || i == 2 || i == 3 || i == 20;
        EXPECT_EQ(f.get(keys::EliminaLetra(i)), out ? 1 : 0);
        EXPECT_EQ(markShown(f, i), out) << "letters out of play keep their mark";
    }
}

TEST(LetterPanel, RefusesToCloseWithNoLetterLeft) {
    MenuFixture f;
    f.openMenu();
    openPanel(f);
    ASSERT_TRUE(f.press("btnTodasOf"));
    // The button itself accepts the press; the refusal shows in the error sound and in the panel
    // staying open.
    ASSERT_TRUE(f.press("btnCerrarAbc"));
    EXPECT_EQ(f.plays("audError"), 1u);
    EXPECT_TRUE(panelOpen(f));
    EXPECT_EQ(f.inicio().nuBtnActivo, 0);
    // Half a second would be enough for a panel on its way out to stop taking presses, so the next
    // press proves that it never left.
    f.simulate(0.5);
    EXPECT_TRUE(f.press(letter(0))) << "the panel is still out";
}

TEST(LetterPanel, OneLetterLeftClosesThePanelAndPlaysAOneLetterGame) {
    MenuFixture f;
    f.openMenu();
    ASSERT_TRUE(f.press("abc"));
    ASSERT_TRUE(f.press("btnAjusteAbc"));
    f.simulate(0.5);
    ASSERT_TRUE(f.press("btnTodasOf"));
    // With all letters out, this press puts letter 4 back in, leaving it as the only one.
    ASSERT_TRUE(f.press(letter(4)));
    ASSERT_TRUE(f.press("btnCerrarAbc"));
    EXPECT_EQ(f.plays("audError"), 0u);
    EXPECT_FALSE(panelOpen(f));
    EXPECT_EQ(f.inicio().nuBtnActivo, 0);

    // The start button is pressed only once the advert turn is over.
    ASSERT_TRUE(f.passAdvertTurn());
    ASSERT_TRUE(f.press("btnEmpezar"));
    ASSERT_TRUE(f.runUntil([&] { return f.scene().name() == "juego"; }, 6.0));
    f.frames(2);
    auto* bombo = f.component<Bombo>();
    ASSERT_TRUE(bombo && bombo->lasBolas);
    ASSERT_EQ(bombo->lasBolas->childCount(), 1u);
    // Balls are named from 1 while letters count from 0.
    EXPECT_EQ(bombo->lasBolas->child(0)->name(), "5") << "letter 4 is the fifth ball";
    EXPECT_EQ(f.get(keys::SaveBolaSelec), 1);
}

}  // namespace
}  // namespace tombola::test
