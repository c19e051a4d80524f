// The start menu's controller: its start-up, the two-press advert gate of
// every start, the keys a start writes, and the start sequence.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "engine/bodies/rigid_body.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "menu/inicio.hpp"
#include "menu/menu_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// One stored state and what the menu should offer for it. The rows pin both conditions: resume is
// offered for exactly 1, so the 2 of odd_values leaves it off, and repeat for a ball count such as
// 75 or 90, so both 0 and -1 leave it off.
struct StartUpCase {
    const char* name;
    int btnContinua;  // "SaveBtnContinua"
    int bolaSelec;    // "SaveBolaSelec"
    bool resumeOn;
    bool repeatOn;
};
// GoogleTest finds this by argument-dependent lookup, so a failure prints the case's name instead
// of the struct's raw bytes. It has to stay in the struct's namespace.
void PrintTo(const StartUpCase& c, std::ostream* os) { *os << c.name; }

class MenuStartUp : public ::testing::TestWithParam<StartUpCase> {};

TEST_P(MenuStartUp, OffersResumeAndRepeatOnlyWhenTheStoreSaysSo) {
    const StartUpCase& c = GetParam();
    MenuFixture f;
    f.set(keys::SaveBtnContinua, c.btnContinua);
    f.set(keys::SaveBolaSelec, c.bolaSelec);
    // The gate and the time scale start from values the start-up must undo. With Idle and 1.0
    // here, the checks for them further down would pass even if nothing were reset.
    f.set(keys::Publicidad, code(AdvertGate::GameStarting));
    f.engine().setTimeScale(3.0f);
    f.openMenu();

    EXPECT_EQ(f.find("btnContinua")->get<Button>()->interactable, c.resumeOn);
    EXPECT_EQ(f.text("texBtnContinua").color, c.resumeOn ? colors::green : colors::grey);
    EXPECT_EQ(f.find("btnRepite")->get<Button>()->interactable, c.repeatOn);
    EXPECT_EQ(f.text("texBtnRepite").color, c.repeatOn ? colors::green : colors::grey);
    // The rest of the start-up holds in every case.
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::Idle));
    EXPECT_FALSE(f.shown("btns75"));
    EXPECT_FALSE(f.shown("btns90"));
    EXPECT_FALSE(f.shown("fondoModo"));
    EXPECT_FALSE(f.find("tapaTecladoAbc")->get<Image>()->enabled());
    EXPECT_FLOAT_EQ(f.engine().timeScale(), 1.0f);
    EXPECT_TRUE(f.engine().backButtonQuits());
    EXPECT_EQ(f.inicio().nuBtnActivo, 0);
}

// The lambda turns each row's name into part of the test's name, so names must be unique within
// the suite and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Store, MenuStartUp,
                         ::testing::Values(StartUpCase{"fresh_install", 0, 0, false, false},
                                           StartUpCase{"stored_draw", 1, 0, true, false},
                                           StartUpCase{"played_before", 0, 75, false, true},
                                           StartUpCase{"both", 1, 90, true, true},
                                           StartUpCase{"odd_values", 2, -1, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The stored 2.5 differs from the default 1.0, so a start-up that wrote the speed unconditionally
// would fail the second half.
TEST(MenuStartUpSpeed, WritesTheDefaultDrumSpeedOnlyWhenNoneIsStored) {
    MenuFixture fresh;
    fresh.openMenu();
    EXPECT_FLOAT_EQ(fresh.store().getFloat(keys::SaveVelocidad), 1.0f);

    MenuFixture kept;
    kept.store().setFloat(keys::SaveVelocidad, 2.5f);
    kept.openMenu();
    EXPECT_FLOAT_EQ(kept.store().getFloat(keys::SaveVelocidad), 2.5f);
}

// A start through the menu's buttons: a first press, the advert turn, and
// the press that starts the game. Every key it must write is preset to a
// value it must overwrite.
struct StartCase {
    const char* name;
    std::vector<std::string> first;  // pressed at gate 0
    std::string second;              // pressed once the advert turn is over
    // Expected in the store after the second press. In the rows, btn75 and its variants go with
    // set 1 and colour 0, btn90 and its variants with set 2 and colour 1; parity is 0 for all, 1
    // for even and 2 for odd.
    int numeroBolas, parImpar, bolaColor;
    bool setFirst = true;  // the first press was a ball set, which clears the parity count
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class MenuStart : public ::testing::TestWithParam<StartCase> {};

// The second press decides the game, whatever the first one was: b75_then_b90 opens the 75 choices
// and still has to end with set 2 and colour 1.
TEST_P(MenuStart, WritesTheGameChoice) {
    const StartCase& c = GetParam();
    MenuFixture f;
    // Turns the resume button on, which the resume_then_b90 row needs for its first press to be
    // accepted. It also gives the later check that the button is off something to prove, since a
    // fresh store would have it off from the beginning.
    f.set(keys::SaveBtnContinua, 1);
    for (auto [key, v] :
         std::vector<std::pair<std::string_view, int>>{{keys::SaveBolaSelec, 40},
                                                       {keys::SaveBolaSelecMin, 5},
                                                       {keys::BolaColor, 1 - c.bolaColor},
                                                       {keys::BolaCuston, 1},
                                                       {keys::SaveContinuar, 1},
                                                       {keys::BolasParImpar, 37},
                                                       {keys::SaveParImpar, 2}})
        f.set(key, v);
    f.openMenu();
    for (const auto& b : c.first) ASSERT_TRUE(f.press(b)) << b;
    // Checked between the two presses, because this is the first press's own effect: a ball set
    // clears the preset 37, while resume leaves it alone.
    EXPECT_EQ(f.get(keys::BolasParImpar), c.setFirst ? 0 : 37);
    // Without the advert turn the gate would not be at TurnOver, and the second press could not
    // start the game.
    ASSERT_TRUE(f.passAdvertTurn());
    ASSERT_TRUE(f.press(c.second));

    EXPECT_EQ(f.get(keys::SaveNumeroBolas), c.numeroBolas);
    EXPECT_EQ(f.get(keys::SaveParImpar), c.parImpar);
    EXPECT_EQ(f.get(keys::SaveBolaSelec), 0);
    EXPECT_EQ(f.get(keys::SaveBolaSelecMin), 0);
    EXPECT_EQ(f.get(keys::BolaColor), c.bolaColor);
    EXPECT_EQ(f.get(keys::BolaCuston), 0);
    // In resume_then_b90 the first press itself stores 1 here. The start has to put it back to 0,
    // or the new 90-ball game would still be marked as a resumed one.
    EXPECT_EQ(f.get(keys::SaveContinuar), 0);
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::GameStarting));
    EXPECT_FALSE(f.find("btnContinua")->get<Button>()->interactable);
    EXPECT_EQ(f.text("texBtnContinua").color, colors::grey);
    // The count covers both presses, so a first press that already played the sound would make it
    // 2.
    EXPECT_EQ(f.plays("inicio"), 1u) << "the start sound";
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuStart,
    ::testing::Values(StartCase{"b75_then_even", {"btn75"}, "btnPares75", 1, 1, 0},
                      StartCase{"b75_then_all", {"btn75"}, "btnTodas75", 1, 0, 0},
                      StartCase{"b90_then_odd", {"btn90"}, "btnImpares90", 2, 2, 1},
                      StartCase{"b90_twice", {"btn90"}, "btn90", 2, 0, 1},
                      StartCase{"b75_then_b90", {"btn75"}, "btn90", 2, 0, 1},
                      StartCase{"resume_then_b90", {"btnContinua"}, "btn90", 2, 0, 1, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MenuGate, AParityPickedOnTheFirstPressIsCleared) {
    MenuFixture f;
    f.openMenu();
    // Calls the controller directly while the gate is Idle. The call counts as a first press: it
    // stores the set and opens the 75 choices, but the odd parity passed in does not survive it.
    f.inicio().ParImpar75(code(Parity::Odd));
    EXPECT_EQ(f.get(keys::SaveParImpar), code(Parity::All));
    EXPECT_EQ(f.get(keys::SaveNumeroBolas), code(BallSet::Balls75));
    EXPECT_TRUE(f.shown("btns75"));
}

// The second press comes 0.3 s after the first and changes the chosen set and the open choices. It
// must not add a second request: the single one is due 0.7 s after the first press.
TEST(MenuGate, TwoQuickFirstPressesAskForOneAdvert) {
    MenuFixture f;
    f.openMenu();
    const double t0 = f.scene().time();
    ASSERT_TRUE(f.press("btn75"));
    f.simulate(0.3);
    ASSERT_TRUE(f.press("btn90"));
    EXPECT_EQ(f.get(keys::SaveNumeroBolas), code(BallSet::Balls90));
    EXPECT_TRUE(f.shown("btns90"));
    EXPECT_FALSE(f.shown("btns75"));

    // Each request stands for exactly one frame before the controller takes it.
    std::vector<double> requests;
    // Steps one frame at a time because a request is gone by the next frame, and a single longer
    // simulate would jump over it.
    for (int i = 0; i < 120; ++i) {
        f.frames(1);
        if (f.get(keys::Publicidad) == code(AdvertGate::Requested))
            requests.push_back(f.scene().time() - t0);
    }
    ASSERT_EQ(requests.size(), 1u);
    // The request can only be seen on a frame boundary, hence a tolerance of one and a half
    // frames.
    EXPECT_NEAR(requests[0], 0.7, 1.5 * GameFixture::kFrame);
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::TurnOver));
}

// While the gate is 1 (advert asked) or 3 (starting) no start does anything.
struct IgnoredCase {
    const char* name;
    AdvertGate gate;
    std::string button;
};
void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.name; }

class MenuGateIgnores : public ::testing::TestWithParam<IgnoredCase> {};

// The set is preset to Letters, which none of the pressed buttons stands for, so any write by a
// start would show.
TEST_P(MenuGateIgnores, PressesWhileTheGateIsBusy) {
    const IgnoredCase& c = GetParam();
    MenuFixture f;
    // These two keys make resume and repeat pressable. Without them the buttons would refuse the
    // press themselves and the gate would not be tested at all.
    f.set(keys::SaveBtnContinua, 1);
    f.set(keys::SaveBolaSelec, 75);
    f.set(keys::SaveNumeroBolas, code(BallSet::Letters));
    f.openMenu();
    // Has to follow openMenu, because the start-up puts the gate back to Idle.
    f.set(keys::Publicidad, code(c.gate));
    ASSERT_TRUE(f.press(c.button));
    // Checked before any time passes, since the controller takes a standing request and moves the
    // gate on by itself.
    EXPECT_EQ(f.get(keys::Publicidad), code(c.gate));
    EXPECT_EQ(f.get(keys::SaveNumeroBolas), code(BallSet::Letters));
    EXPECT_EQ(f.get(keys::SaveContinuar), 0);
    EXPECT_FALSE(f.shown("btns75"));
    // Lets time run so that a start that was only delayed, not ignored, would show as a scene
    // change or the start sound.
    f.simulate(5.0);
    EXPECT_EQ(f.scene().name(), "inicio");
    EXPECT_EQ(f.plays("inicio"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Gate, MenuGateIgnores,
    ::testing::Values(IgnoredCase{"asked_75", AdvertGate::Requested, "btn75"},
                      IgnoredCase{"asked_resume", AdvertGate::Requested, "btnContinua"},
                      IgnoredCase{"asked_repeat", AdvertGate::Requested, "btnRepite"},
                      IgnoredCase{"starting_75", AdvertGate::GameStarting, "btn75"},
                      IgnoredCase{"starting_resume", AdvertGate::GameStarting, "btnContinua"},
                      IgnoredCase{"starting_repeat", AdvertGate::GameStarting, "btnRepite"}),
    [](const auto& p) { return std::string(p.param.name); });

// Unlike a ball set, whose request follows after a delay, resume raises it within the press
// itself. SaveContinuar must stay 1 through the second press, as it marks the game as a resumed
// one.
TEST(MenuResume, AsksForTheAdvertThenStartsTheStoredGame) {
    MenuFixture f;
    f.set(keys::SaveBtnContinua, 1);
    f.openMenu();
    ASSERT_TRUE(f.press("btnContinua"));
    EXPECT_EQ(f.get(keys::SaveContinuar), 1);
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::Requested));
    ASSERT_TRUE(f.passAdvertTurn());
    ASSERT_TRUE(f.press("btnContinua"));
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::GameStarting));
    EXPECT_EQ(f.get(keys::SaveContinuar), 1);
    EXPECT_TRUE(f.runUntil([&] { return f.scene().name() == "juego"; }, 6.0));
}

// Repeat skips the start sequence: a single frame after the second press the game scene is up, and
// the stored ball set is left as it was.
TEST(MenuRepeat, LoadsTheGameAtOnceAfterTheAdvert) {
    MenuFixture f;
    f.set(keys::SaveBolaSelec, 75);
    f.set(keys::SaveNumeroBolas, code(BallSet::Balls75));
    f.openMenu();
    ASSERT_TRUE(f.press("btnRepite"));
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::Requested));
    ASSERT_TRUE(f.passAdvertTurn());
    ASSERT_TRUE(f.press("btnRepite"));
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::GameStarting));
    f.frames(1);
    EXPECT_EQ(f.scene().name(), "juego");
    EXPECT_EQ(f.get(keys::SaveNumeroBolas), code(BallSet::Balls75));
}

// The press returns false because the button is not interactable, so the gate never leaves Idle.
TEST(MenuRepeat, StaysAsTheSceneMadeItWhenNothingWasPlayed) {
    MenuFixture f;
    f.openMenu();
    EXPECT_FALSE(f.press("btnRepite"));
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::Idle));
}

// The start sequence: buttons go, frames go one by one, every decorative
// ball gets a random mass and is thrown up 0.1 s after the one before, and
// the game loads 3 s after the last.
TEST(MenuStartSequence, ThrowsTheBallsUpAndLoadsTheGame) {
    MenuFixture f(5);
    f.openMenu();
    ASSERT_TRUE(f.press("btn75"));
    ASSERT_TRUE(f.passAdvertTurn());
    ASSERT_TRUE(f.press("btnTodas75"));

    Object* canvas = f.find("miCanvas");
    // No frame has run since the press, so the buttons must go within the press itself. Children
    // without the tag are not checked here.
    for (auto& child : canvas->children())
        if (child->compareTag("boton")) {
            EXPECT_FALSE(child->activeSelf()) << child->name();
        }

    Object* pelotas = f.find("pelotas");
    const size_t n = pelotas->childCount();
    ASSERT_GE(n, 2u);
    auto body = [&](size_t i) { return pelotas->child(i)->get<RigidBody>(); };
    // Ball 0 is released by the press and ball i about 0.1 s times i later. A kinematic body does
    // not respond to forces, so each must stop being kinematic before it can be thrown.
    EXPECT_FALSE(body(0)->isKinematic());
    EXPECT_TRUE(body(1)->isKinematic());
    const float startY = pelotas->child(0)->position().y;
    f.simulate(0.1);
    EXPECT_FALSE(body(1)->isKinematic());
    // Together with the 0.1 s above, 0.1 * (n + 1) s have now passed, while the last ball is due
    // at 0.1 * (n - 1), so every ball is loose and has its mass.
    f.simulate(0.1 * static_cast<double>(n));
    float minMass = 1e9f, maxMass = 0;
    for (size_t i = 0; i < n; ++i) {
        EXPECT_FALSE(body(i)->isKinematic());
        minMass = std::min(minMass, body(i)->mass());
        maxMass = std::max(maxMass, body(i)->mass());
    }
    EXPECT_GE(minMass, 40.0f);
    EXPECT_LE(maxMass, 50.0f);
    EXPECT_GT(maxMass - minMass, 0.5f) << "masses are drawn at random";
    // The first ball, thrown a while ago, has risen well above where it lay.
    float highest = -1e9f;
    for (size_t i = 0; i < n; ++i) highest = std::max(highest, pelotas->child(i)->position().y);
    EXPECT_GT(highest, startY + 0.5f);

    Object* marcos = f.find("marcos");
    for (auto& frame : marcos->children())
        EXPECT_FALSE(frame->activeSelf()) << "frame " << frame->name();

    // 0.1 s a ball, then 3 s.
    const double total = 0.1 * static_cast<double>(n) + 3.0;
    // Runs to 0.1 s before the load is due. With 10 balls the total is 4.0 s and 1.1 s are gone,
    // so this runs 2.8 s and stops at 3.9 s.
    f.simulate(total - 0.1 * static_cast<double>(n + 1) - 0.1);
    EXPECT_EQ(f.scene().name(), "inicio");
    EXPECT_TRUE(f.runUntil([&] { return f.scene().name() == "juego"; }, 0.3));
}

TEST(MenuStartSequence, HidesTheFramesOneByOne) {
    MenuFixture f;
    f.openMenu();
    ASSERT_TRUE(f.press("btn90"));
    ASSERT_TRUE(f.passAdvertTurn());
    ASSERT_TRUE(f.press("btn90"));
    Object* marcos = f.find("marcos");
    // Three frames leave at least one still up at the last check, so hiding them all at once would
    // be noticed.
    ASSERT_GE(marcos->childCount(), 3u);
    auto hidden = [&] {
        int k = 0;
        for (auto& frame : marcos->children()) k += frame->activeSelf() ? 0 : 1;
        return k;
    };
    EXPECT_EQ(hidden(), 0);
    f.simulate(0.1);
    EXPECT_EQ(hidden(), 1);
    EXPECT_FALSE(marcos->findChild("0")->activeSelf());
    f.simulate(0.1);
    EXPECT_EQ(hidden(), 2);
    EXPECT_FALSE(marcos->findChild("1")->activeSelf());
}

TEST(MenuStartSequence, AMenuWithoutBallsLoadsTheGameThreeSecondsLater) {
    MenuFixture f;
    f.openMenu();
    Object* pelotas = f.find("pelotas");
    for (auto& ball : pelotas->children()) f.scene().destroy(*ball);
    // A frame runs after the destroy calls before the balls are counted and the start is pressed.
    f.frames(1);
    ASSERT_EQ(pelotas->childCount(), 0u);
    ASSERT_TRUE(f.press("btn75"));
    ASSERT_TRUE(f.passAdvertTurn());
    ASSERT_TRUE(f.press("btn75"));
    // With no balls the total is 0.1 * 0 + 3 = 3.0 s: still in the menu at 2.9 s, in the game by
    // 3.1 s.
    f.simulate(2.9);
    EXPECT_EQ(f.scene().name(), "inicio");
    EXPECT_TRUE(f.runUntil([&] { return f.scene().name() == "juego"; }, 0.2));
}

TEST(MenuLottery, OpensItsPanelOverAnEmptyCanvasAndCloses) {
    MenuFixture f;
    f.openMenu();
    // Stored after the menu has opened, so the labels must be read from the store when the panel
    // opens, not kept from the start-up.
    f.set(keys::SaveIdioma, code(Language::Spanish));
    ASSERT_TRUE(f.press("btnLoteria"));
    EXPECT_TRUE(f.shown("fondoModo"));
    for (auto& child : f.find("miCanvas")->children())
        EXPECT_FALSE(child->activeSelf()) << child->name();
    // The colour labels follow the stored language.
    EXPECT_EQ(f.text("texColorCustom").content, "PERSONALIZA COLOR");
    EXPECT_EQ(f.text("texColorSelec").content, "COLOR DE LA BOLA");
    // Nothing to resume: the panel's resume copy refuses, as the menu's does.
    EXPECT_FALSE(f.press("btnARecupera"));
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::Idle));

    // Closing is not simply turning everything on: the set buttons and banderas return, while the
    // keypad, its background and the advert panel must stay hidden.
    ASSERT_TRUE(f.press("btnCerrarModo"));
    EXPECT_FALSE(f.shown("fondoModo"));
    EXPECT_TRUE(f.shown("btn75"));
    EXPECT_TRUE(f.shown("banderas"));
    EXPECT_FALSE(f.shown("mTeclado"));
    EXPECT_FALSE(f.shown("fondo"));
    EXPECT_FALSE(f.shown("PanelPublicidad"));
}

// The panel gives way to the keypad, so the two must not be shown together.
TEST(MenuLottery, LeadsToTheKeypad) {
    MenuFixture f;
    f.openMenu();
    ASSERT_TRUE(f.press("btnLoteria"));
    ASSERT_TRUE(f.press("btnCienBolas"));
    EXPECT_FALSE(f.shown("fondoModo"));
    EXPECT_TRUE(f.shown("mTeclado"));
    EXPECT_TRUE(f.shown("fondo"));
}

}  // namespace
}  // namespace tombola::test
