// The range keypad: editing the two bound displays, the ball look, the
// bounds check and the gated start, the letters start and the way back.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "drum/bombo.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/bodies/rigid_body.hpp"
#include "engine/gfx/interface_art.hpp"
#include "engine/ui/flash_notice.hpp"
#include "engine/ui/image.hpp"
#include "menu/menu_fixture.hpp"
#include "menu/teclado.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// A look counts as marked when the Image on its mark object is enabled; the object itself is found
// either way. The name must exist in the menu, because the result of find is used directly.
bool marked(MenuFixture& f, const char* name) { return f.find(name)->get<Image>()->enabled(); }

// Opens the keypad the way a caller does: lottery panel, then the range.
void openKeypad(MenuFixture& f) {
    // The range button is pressed only after the lottery panel is open. A failed ASSERT here
    // leaves this helper, not the calling test, so the caller runs on and its own presses report
    // the rest.
    ASSERT_TRUE(f.press("btnLoteria"));
    ASSERT_TRUE(f.press("btnCienBolas"));
}

// Presses on the open keypad, by object name, and what the upper or lower
// bound and its display read afterwards.
struct EditCase {
    // Becomes the suffix of the test's name through the lambda at the end of the suite, so it
    // holds letters, digits and underscores only and differs from case to case.
    const char* name;
    std::vector<std::string> presses;
    // Written to the store before the menu opens. With 1, the custom mark is the one expected to
    // stay on, whatever number is typed.
    int bolaCuston;
    bool lower;  // check the lower bound instead of the upper
    std::string display;
    // Checked apart from the display, because an empty display and one reading "0" both stand for
    // a bound of 0.
    int bound;
    bool wooden;  // "BolaColor" 1 and the wooden mark
};
// googletest finds this overload by the argument's type and prints the case's name in a failure,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class KeypadEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(KeypadEdit, Displays) {
    const EditCase& c = GetParam();
    MenuFixture f;
    f.set(keys::BolaCuston, c.bolaCuston);
    f.openMenu();
    openKeypad(f);
    // Order matters: digits go to the bound selected last, and a fresh keypad starts with the
    // upper one. The first press that fails ends the test, since later ones would build on a wrong
    // display.
    for (const auto& p : c.presses) ASSERT_TRUE(f.press(p)) << p;
    Teclado& t = f.teclado();
    EXPECT_EQ(f.text(c.lower ? "texBolasDesde" : "texBolas").content, c.display);
    EXPECT_EQ(c.lower ? t.numeroBolasMin : t.numeroBolas, c.bound);
    // The custom look has a key of its own, so this one still reads coloured under it. That is why
    // 90 typed with the custom look expects coloured, while 76 without it expects wooden.
    EXPECT_EQ(f.get(keys::BolaColor), c.wooden ? code(BallLook::Wooden) : code(BallLook::Coloured));
    if (c.bolaCuston == 0) {
        EXPECT_EQ(marked(f, "imgMarcaM"), c.wooden);
    } else {
        EXPECT_TRUE(marked(f, "imgMarcaCustom"));
    }
}

// Digits append and the value is capped: 1, 2, 5 would make 125 and reads 100, and a 7 after 100
// changes nothing. A leading 0 is replaced, so 0 then 5 reads "5". The look turns wooden just past
// 75, hence the pair 75 and 76. Selecting a bound sets it to 0 and shows "0", whereas deleting its
// last digit leaves the display empty; both give 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeypadEdit,
    ::testing::Values(
        EditCase{"cut_to_100", {"tecla1", "tecla2", "tecla5"}, 0, false, "100", 100, true},
        EditCase{"above_75_is_wooden", {"tecla7", "tecla6"}, 0, false, "76", 76, true},
        EditCase{"75_stays_coloured", {"tecla7", "tecla5"}, 0, false, "75", 75, false},
        EditCase{"custom_look_is_kept", {"tecla9", "tecla0"}, 1, false, "90", 90, false},
        EditCase{"fourth_digit_dropped",
                 {"tecla1", "tecla0", "tecla0", "tecla7"},
                 0,
                 false,
                 "100",
                 100,
                 true},
        EditCase{"lone_zero_is_empty", {"tecla0", "tecla5"}, 0, false, "5", 5, false},
        EditCase{"delete_on_zero", {"teclaBorrar"}, 0, false, "", 0, false},
        // The bound is what its display shows: what cannot be seen is not played.
        EditCase{"delete_on_a_fresh_selection_leaves_zero",
                 {"tecla4", "tecla2", "btnHasta", "teclaBorrar", "teclaBorrar"},
                 0,
                 false,
                 "",
                 0,
                 false},
        EditCase{"delete_leaves_what_is_shown",
                 {"tecla1", "tecla2", "teclaBorrar"},
                 0,
                 false,
                 "1",
                 1,
                 false},
        EditCase{"delete_to_empty_is_zero", {"tecla7", "teclaBorrar"}, 0, false, "", 0, false},
        EditCase{"delete_twice_to_empty_is_zero",
                 {"tecla4", "tecla5", "teclaBorrar", "teclaBorrar"},
                 0,
                 false,
                 "",
                 0,
                 false},
        EditCase{"lower_bound", {"btnDesde", "tecla1", "tecla0"}, 0, true, "10", 10, false},
        EditCase{"select_clears_bound", {"tecla3", "tecla0", "btnHasta"}, 0, false, "0", 0, false},
        EditCase{
            "select_lower_clears_it", {"btnDesde", "tecla8", "btnDesde"}, 0, true, "0", 0, false}),
    [](const auto& p) { return std::string(p.param.name); });

// The upper bound is the selected one as soon as the menu is up, even before the keypad opens,
// which is why its label is green in the first two checks.
TEST(KeypadEdit, SelectingABoundColoursItsLabel) {
    MenuFixture f;
    f.openMenu();
    EXPECT_EQ(f.text("texBolasN").color, colors::green);
    EXPECT_EQ(f.text("texBolasDesdeN").color, colors::white);
    openKeypad(f);
    ASSERT_TRUE(f.press("btnDesde"));
    // False means that digits go to the lower bound, true that they go to the upper.
    EXPECT_FALSE(f.teclado().texSelec);
    EXPECT_EQ(f.text("texBolasN").color, colors::white);
    EXPECT_EQ(f.text("texBolasDesdeN").color, colors::green);
    ASSERT_TRUE(f.press("btnHasta"));
    EXPECT_TRUE(f.teclado().texSelec);
    EXPECT_EQ(f.text("texBolasN").color, colors::green);
}

// Typing 76 has already switched the look to wooden. The press on the coloured button is still
// taken, so press returns true; the refusal shows only in the stored look and the marks.
TEST(KeypadLook, ColouredIsRefusedAbove75UntilASmallerValueIsTyped) {
    MenuFixture f;
    f.openMenu();
    openKeypad(f);
    f.type(76);
    ASSERT_TRUE(f.press("btnColor"));
    EXPECT_EQ(f.get(keys::BolaColor), code(BallLook::Wooden));
    EXPECT_TRUE(marked(f, "imgMarcaM"));
    EXPECT_FALSE(marked(f, "imgMarcaC"));
    // Selecting the upper bound again sets it back to 0, so the 50 is typed from the start and
    // does not append to the 76.
    ASSERT_TRUE(f.press("btnHasta"));
    f.type(50);
    ASSERT_TRUE(f.press("btnColor"));
    EXPECT_EQ(f.get(keys::BolaColor), code(BallLook::Coloured));
    EXPECT_TRUE(marked(f, "imgMarcaC"));
    EXPECT_FALSE(marked(f, "imgMarcaM"));
}

// Choosing custom sets its own flag and puts the standard look back to coloured, yet the coloured
// mark stays off. Choosing wooden then has to clear the flag, or the custom mark would stay on.
TEST(KeypadLook, EachLookButtonMarksItselfOnly) {
    MenuFixture f;
    f.openMenu();
    openKeypad(f);
    ASSERT_TRUE(f.press("btnCustom"));
    EXPECT_EQ(f.get(keys::BolaCuston), 1);
    EXPECT_EQ(f.get(keys::BolaColor), code(BallLook::Coloured))
        << "custom leaves the standard look";
    EXPECT_TRUE(marked(f, "imgMarcaCustom"));
    EXPECT_FALSE(marked(f, "imgMarcaC"));
    // The custom look opens the colour screen; its OK leads back to the keypad.
    EXPECT_FALSE(f.press("btnMadera")) << "the keypad stands aside for the colour screen";
    // The colour screen has to be closed first: while it is up, a press on the keypad's buttons
    // fails, as the check above shows.
    ASSERT_TRUE(f.press("btnCerrarColor"));
    ASSERT_TRUE(f.press("btnMadera"));
    EXPECT_EQ(f.get(keys::BolaCuston), 0);
    EXPECT_EQ(f.get(keys::BolaColor), code(BallLook::Wooden));
    EXPECT_TRUE(marked(f, "imgMarcaM"));
    EXPECT_FALSE(marked(f, "imgMarcaCustom"));
}

// The two stored keys, followed by the expected state of the marks imgMarcaC, imgMarcaM and
// imgMarcaCustom in that order.
struct LookCase {
    int bolaColor, bolaCuston;
    bool c, m, custom;
};

class KeypadStartUpLook : public ::testing::TestWithParam<LookCase> {};

// Both keys are written before the menu opens and no button is pressed, so the marks can come only
// from the store.
TEST_P(KeypadStartUpLook, MarksTheStoredLook) {
    const LookCase& c = GetParam();
    MenuFixture f;
    f.set(keys::BolaColor, c.bolaColor);
    f.set(keys::BolaCuston, c.bolaCuston);
    f.openMenu();
    EXPECT_EQ(marked(f, "imgMarcaC"), c.c);
    EXPECT_EQ(marked(f, "imgMarcaM"), c.m);
    EXPECT_EQ(marked(f, "imgMarcaCustom"), c.custom);
}

// All four combinations of the two keys. The custom flag wins: with 1 and 1 only the custom mark
// is on and the wooden one stays off.
INSTANTIATE_TEST_SUITE_P(Store, KeypadStartUpLook,
                         ::testing::Values(LookCase{0, 0, true, false, false},
                                           LookCase{1, 0, false, true, false},
                                           LookCase{0, 1, false, false, true},
                                           LookCase{1, 1, false, false, true}));

// The start button with typed bounds: refused ranges sound the error and
// ask for nothing; a good range asks for the advert, then starts.
struct RangeCase {
    const char* name;
    int lower, upper;
    bool accepted;
    bool lowerReset;  // out of order: the lower bound reads a red "0"
    // Compared only for an accepted range, since a refused case returns before reaching them. The
    // stored minimum can differ from the typed one: a lower bound of 0 is stored as 1.
    int storedMin, storedMax;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class KeypadRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(KeypadRange, StartButton) {
    const RangeCase& c = GetParam();
    MenuFixture f;
    f.keyFloat(std::string(keys::SaveVolumenFx), 6.0f);
    // A game to continue is on record beforehand, so the test can tell that an accepted start
    // clears it and a refused one leaves it alone.
    f.set(keys::SaveContinuar, 1);
    f.openMenu();
    openKeypad(f);
    // Each bound is selected before it is typed, because the digits go to whichever is selected.
    ASSERT_TRUE(f.press("btnDesde"));
    f.type(c.lower);
    ASSERT_TRUE(f.press("btnHasta"));
    f.type(c.upper);
    ASSERT_TRUE(f.press("btnEmpezar"));
    // The difference is taken after any reset of the lower bound: 10 and 5 give 5 - 0 = 5, not -5.
    // So a reversed range is refused for its order, even though its difference alone would be
    // large enough.
    EXPECT_EQ(f.teclado().diferenciaBolas, c.upper - (c.lowerReset ? 0 : c.lower));
    // Set by the press whether the range is accepted or refused.
    EXPECT_TRUE(f.teclado().rangoOn);
    if (c.lowerReset) {
        EXPECT_EQ(f.text("texBolasDesde").content, "0");
        EXPECT_EQ(f.text("texBolasDesde").color, colors::red);
        EXPECT_EQ(f.teclado().numeroBolasMin, 0);
    }
    // A refusal must leave the advert gate idle and the saved game in place; nothing after this
    // block applies to it.
    if (!c.accepted) {
        EXPECT_EQ(f.plays("audError"), 1u);
        EXPECT_FLOAT_EQ(f.find("audError")->get<SoundSource>()->volume(), 6.0f)
            << "the effects volume";
        EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::Idle));
        EXPECT_EQ(f.get(keys::SaveContinuar), 1);
        return;
    }
    EXPECT_EQ(f.plays("audError"), 0u);
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::Requested));
    EXPECT_EQ(f.get(keys::SaveContinuar), 0);
    // A start takes two presses: the first asks for the advert and the second, once the advert's
    // turn is over, stores the range and starts the game.
    ASSERT_TRUE(f.passAdvertTurn());
    ASSERT_TRUE(f.press("btnEmpezar"));
    EXPECT_EQ(f.get(keys::SaveBolaSelecMin), c.storedMin);
    EXPECT_EQ(f.get(keys::SaveBolaSelec), c.storedMax);
    EXPECT_EQ(f.get(keys::SaveNumeroBolas), code(BallSet::Range));
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::GameStarting));
    // The second press also empties the display, hides the keypad with its background and brings
    // the decorative balls back into view, as they are thrown before the game loads.
    EXPECT_EQ(f.text("texBolas").content, "");
    EXPECT_FALSE(f.shown("fondo"));
    EXPECT_FALSE(f.shown("mTeclado"));
    EXPECT_TRUE(f.shown("pelotas"));
    EXPECT_TRUE(f.runUntil([&] { return f.scene().name() == "juego"; }, 6.0));
}

// The cases sit on both sides of the shortest range: 1 to 3 has a difference of 2 and is refused,
// 0 to 3 has 3 and is accepted. Equal bounds give 0 and are refused as well.
INSTANTIATE_TEST_SUITE_P(Bounds, KeypadRange,
                         ::testing::Values(RangeCase{"reversed_10_5", 10, 5, false, true, 0, 0},
                                           RangeCase{"too_short_1_3", 1, 3, false, false, 0, 0},
                                           RangeCase{"zero_is_one_0_3", 0, 3, true, false, 1, 3},
                                           RangeCase{"range_10_20", 10, 20, true, false, 10, 20},
                                           RangeCase{"equal_bounds_7_7", 7, 7, false, false, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// A range start throws the decorative balls as the set buttons do, one every
// 0.1 s, but leaves their masses as they were; the game loads 3 s after the last.
TEST(KeypadRange, AStartThrowsTheBallsWithTheirOwnMasses) {
    MenuFixture f(5);
    f.openMenu();
    openKeypad(f);
    ASSERT_TRUE(f.press("btnHasta"));
    f.type(30);
    ASSERT_TRUE(f.press("btnEmpezar"));
    ASSERT_TRUE(f.passAdvertTurn());
    Object* pelotas = f.find("pelotas");
    const size_t n = pelotas->childCount();
    // The checks on the first and second ball below need at least two.
    ASSERT_GE(n, 2u);
    auto body = [&](size_t i) { return pelotas->child(i)->get<RigidBody>(); };
    std::vector<float> before;
    // Taken before the press that starts the game, so that any change made by the throw would
    // show.
    for (size_t i = 0; i < n; ++i) before.push_back(body(i)->mass());
    ASSERT_TRUE(f.press("btnEmpezar"));
    // A ball is held while it is kinematic. The press itself frees the first one; the second still
    // waits for its turn.
    EXPECT_FALSE(body(0)->isKinematic());
    EXPECT_TRUE(body(1)->isKinematic());
    // With n balls the last is freed 0.1 * (n - 1) s after the press, so this leaves one interval
    // to spare. For 10 balls that is 0.9 s out of 1.0 s.
    f.simulate(0.1 * static_cast<double>(n));
    for (size_t i = 0; i < n; ++i) {
        EXPECT_FALSE(body(i)->isKinematic()) << "ball " << i;
        EXPECT_EQ(body(i)->mass(), before[i]) << "ball " << i;
    }
    // The load is due 3 s after the last ball. With 10 balls that is 3.9 s after the press: the
    // clock now stands at 3.8 s, still in the menu, and the 0.5 s allowed next covers the load.
    f.simulate(2.8);
    EXPECT_EQ(f.scene().name(), "inicio");
    EXPECT_TRUE(f.runUntil([&] { return f.scene().name() == "juego"; }, 0.5));
}

// What starts is what the displays show: an upper display that is empty or
// reads 0 refuses the start, with the error sound and the reason on screen.
struct ShownCase {
    const char* name;
    std::vector<std::string> presses;  // after the keypad opens
};
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class KeypadShown : public ::testing::TestWithParam<ShownCase> {};

TEST_P(KeypadShown, AnEmptyOrZeroUpperDisplayRefusesTheStart) {
    MenuFixture f;
    f.openMenu();
    openKeypad(f);
    for (const auto& p : GetParam().presses) ASSERT_TRUE(f.press(p)) << p;
    ASSERT_TRUE(f.press("btnEmpezar"));
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::Idle)) << "no advert asked for";
    // At least one and not exactly one, because the reversed case already presses start once among
    // its own presses and sounds the error there too.
    EXPECT_GE(f.plays("audError"), 1u);
    // The refusal writes a red "0" even where the display was empty, as after the two deletes.
    EXPECT_EQ(f.text("texBolas").content, "0");
    EXPECT_EQ(f.text("texBolas").color, colors::red);
    auto* notice = f.find("avisoMenu")->get<FlashNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->showing()) << "the refusal shows beside its sound";
    EXPECT_EQ(notice->line(), "TYPE A NUMBER");
    // A number typed now is what starts.
    f.type(12);
    // The refused press left the gate idle, so the full sequence of press, advert and second press
    // is needed again.
    ASSERT_TRUE(f.press("btnEmpezar"));
    ASSERT_TRUE(f.passAdvertTurn());
    ASSERT_TRUE(f.press("btnEmpezar"));
    EXPECT_EQ(f.get(keys::SaveBolaSelec), 12);
    // In the reversed case the lower bound was typed as 50. The refused press reset it to 0, which
    // is stored as 1, so the old 50 must not come back here.
    EXPECT_EQ(f.get(keys::SaveBolaSelecMin), 1);
}

INSTANTIATE_TEST_SUITE_P(Displays, KeypadShown,
                         ::testing::Values(
                             // A reversed range resets the lower bound; the upper display, touched
                             // again, reads 0 and must not start the range typed before.
                             ShownCase{"reversed_then_upper_touched",
                                       {"btnDesde", "tecla5", "tecla0", "btnHasta", "tecla2",
                                        "tecla0", "btnEmpezar", "btnHasta"}},
                             ShownCase{"typed_then_deleted",
                                       {"tecla4", "tecla5", "teclaBorrar", "teclaBorrar"}},
                             ShownCase{"nothing_typed", {}}),
                         [](const auto& p) { return std::string(p.param.name); });

// The prompt belongs to the time between the end of the advert's turn and the second press: it
// appears without any press and goes once the start is pressed.
TEST(KeypadRange, TheStartPressAfterTheAdvertIsAskedFor) {
    MenuFixture f;
    f.openMenu();
    openKeypad(f);
    f.type(30);
    ASSERT_TRUE(f.press("btnEmpezar"));
    auto* notice = f.find("avisoMenu")->get<FlashNotice>();
    ASSERT_TRUE(f.passAdvertTurn());
    f.frames(2);
    EXPECT_TRUE(notice->showing());
    EXPECT_EQ(notice->line(), "PRESS AGAIN TO START");
    ASSERT_TRUE(f.press("btnEmpezar"));
    f.frames(2);
    EXPECT_FALSE(notice->showing()) << "the prompt goes with the press it asked for";
}

TEST(KeypadRange, ARefusedStartPressSpendsTheAdvertTurn) {
    MenuFixture f;
    f.openMenu();
    openKeypad(f);
    f.type(2);
    // The gate is put straight into the state that follows an advert. With no lower bound typed,
    // the range 0 to 2 has a difference of 2 and is too short.
    f.set(keys::Publicidad, code(AdvertGate::TurnOver));
    ASSERT_TRUE(f.press("btnEmpezar"));
    EXPECT_EQ(f.plays("audError"), 1u);
    // The refused press still moves the gate on as a start would, but nothing is started, and one
    // frame later the gate is idle again. The next attempt has to ask for a new advert.
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::GameStarting));
    f.frames(1);
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::Idle));
    EXPECT_TRUE(f.shown("mTeclado"));
    f.simulate(5);
    EXPECT_EQ(f.scene().name(), "inicio");
}

// The bounds are checked before the gate is consulted: 9 above 4 resets the lower bound and sounds
// the error although an advert is already asked for, and that request stays as it was.
TEST(KeypadRange, AReversedRangeIsResetEvenWhileTheGateIsBusy) {
    MenuFixture f;
    f.openMenu();
    openKeypad(f);
    ASSERT_TRUE(f.press("btnDesde"));
    f.type(9);
    ASSERT_TRUE(f.press("btnHasta"));
    f.type(4);
    f.set(keys::Publicidad, code(AdvertGate::Requested));
    ASSERT_TRUE(f.press("btnEmpezar"));
    EXPECT_EQ(f.teclado().numeroBolasMin, 0);
    EXPECT_EQ(f.plays("audError"), 1u);
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::Requested));
}

// Opening moves the parity in force to a second key and sets the live one to "all", so the keypad
// starts without a filter and the way back can restore the old choice.
TEST(KeypadOpen, ShowsTheKeypadOverTheMenuAndSavesTheParity) {
    MenuFixture f;
    f.set(keys::SaveParImpar, code(Parity::Odd));
    f.openMenu();
    f.audio().setMasterVolume(8.0f);
    f.teclado().SacarTeclado();
    EXPECT_EQ(f.get(keys::PreSaveParImpar), code(Parity::Odd));
    EXPECT_EQ(f.get(keys::SaveParImpar), code(Parity::All));
    EXPECT_FALSE(f.shown("banderas"));
    EXPECT_FALSE(f.shown("abc"));
    EXPECT_FALSE(f.shown("pelotas"));
    EXPECT_TRUE(f.shown("fondo"));
    EXPECT_TRUE(f.shown("mTeclado"));
    ASSERT_EQ(f.plays("mTeclado"), 1u);
    // The sound's volume depends on the master volume: 8 gives 0.08 here, while the next test
    // expects 0.2 at a master volume of 1. The last entry of the play log is the keypad's sound.
    EXPECT_FLOAT_EQ(f.audio().playLog().records().back().volume, 0.08f);
}

TEST(KeypadOpen, AQuietOutputPlaysTheKeypadSoundAtAFifth) {
    MenuFixture f;
    f.openMenu();
    f.audio().setMasterVolume(1.0f);
    f.teclado().SacarTeclado();
    ASSERT_EQ(f.plays("mTeclado"), 1u);
    EXPECT_FLOAT_EQ(f.audio().playLog().records().back().volume, 0.2f);
}

// The column letter setting and the lower bound start at 1 and 4, so that their reset to 0 can be
// seen.
TEST(KeypadLetters, TheAlphabetStartWritesTwentySevenAndZero) {
    MenuFixture f;
    f.set(keys::SaveLetra, 1);
    f.set(keys::SaveBolaSelecMin, 4);
    f.openMenu();
    ASSERT_TRUE(f.press("abc"));
    EXPECT_EQ(f.get(keys::SaveNumeroBolas), code(BallSet::Letters));
    EXPECT_EQ(f.get(keys::SaveLetra), 0);
    EXPECT_TRUE(f.find("tapaTecladoAbc")->get<Image>()->enabled());
    EXPECT_TRUE(f.shown("mTeclado"));
    EXPECT_EQ(f.text("texBolas").content, "000");
    EXPECT_EQ(f.text("texBolasDesde").content, "000");
    // The cover lies over the digits.
    ASSERT_TRUE(f.press("tecla8"));
    // The press on the covered digit reports success, yet neither the display nor the bound behind
    // it may change.
    EXPECT_EQ(f.text("texBolas").content, "000");
    EXPECT_EQ(f.teclado().numeroBolas, 0);

    ASSERT_TRUE(f.passAdvertTurn());
    ASSERT_TRUE(f.press("btnEmpezar"));
    EXPECT_EQ(f.get(keys::SaveBolaSelec), kLetterCount);
    EXPECT_EQ(f.get(keys::SaveBolaSelecMin), 0);
    EXPECT_EQ(f.get(keys::SaveNumeroBolas), code(BallSet::Letters));
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::GameStarting));
}

// Back from the keypad, by gate state.
struct BackCase {
    const char* name;
    // Forced into the store after the keypad is open, so each state can be tested without playing
    // through an advert.
    AdvertGate gate;
    AdvertGate gateAfter;
    bool closes;
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class KeypadBack : public ::testing::TestWithParam<BackCase> {};

TEST_P(KeypadBack, RestoresTheParityAndClosesWhenTheGateAllows) {
    const BackCase& c = GetParam();
    MenuFixture f;
    f.set(keys::SaveParImpar, code(Parity::Even));
    f.openMenu();
    ASSERT_TRUE(f.press("abc"));  // letters: keypad with its cover
    f.set(keys::Publicidad, code(c.gate));
    ASSERT_TRUE(f.press("btnAtrasTeclado"));
    // The parity was Even before the menu opened, but the letters button had cleared it before the
    // keypad saved it, so the way back restores "all".
    EXPECT_EQ(f.get(keys::SaveParImpar), code(Parity::All))
        << "the first press of a set cleared it";
    EXPECT_EQ(f.get(keys::PreSaveParImpar), 0);
    // The parity is restored and the cover taken off even when the gate keeps the keypad open;
    // only the checks that depend on closes differ.
    EXPECT_FALSE(f.find("tapaTecladoAbc")->get<Image>()->enabled());
    EXPECT_EQ(f.get(keys::Publicidad), code(c.gateAfter));
    EXPECT_EQ(f.shown("mTeclado"), !c.closes);
    EXPECT_EQ(f.shown("fondo"), !c.closes);
    // Closing puts the stored set back to the typed range, so the letters choice does not outlive
    // the keypad. While it stays open, the letters set is kept.
    EXPECT_EQ(f.get(keys::SaveNumeroBolas),
              c.closes ? code(BallSet::Range) : code(BallSet::Letters));
    if (c.closes) {
        EXPECT_TRUE(f.shown("banderas"));
        EXPECT_TRUE(f.shown("abc"));
        EXPECT_TRUE(f.shown("pelotas"));
        EXPECT_FALSE(f.shown("PanelPublicidad"));
        EXPECT_FALSE(f.shown("btns75")) << "a parity group never chosen stays hidden";
    }
}

// The keypad closes only from the idle and turn-over states. From turn-over, going back also uses
// up the advert's turn and leaves the gate at game starting; a gate already at requested or
// starting is not touched.
INSTANTIATE_TEST_SUITE_P(
    Gate, KeypadBack,
    ::testing::Values(
        BackCase{"idle", AdvertGate::Idle, AdvertGate::Idle, true},
        BackCase{"after_the_advert", AdvertGate::TurnOver, AdvertGate::GameStarting, true},
        BackCase{"advert_asked", AdvertGate::Requested, AdvertGate::Requested, false},
        BackCase{"starting", AdvertGate::GameStarting, AdvertGate::GameStarting, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(KeypadBack, RestoresTheParityInForceWhenTheKeypadOpened) {
    MenuFixture f;
    f.openMenu();
    // Set after the menu has opened, so what is saved must be the parity at the moment the keypad
    // opens, not the one at start-up.
    f.set(keys::SaveParImpar, code(Parity::Odd));
    openKeypad(f);
    EXPECT_EQ(f.get(keys::SaveParImpar), code(Parity::All));
    ASSERT_TRUE(f.press("btnAtrasTeclado"));
    EXPECT_EQ(f.get(keys::SaveParImpar), code(Parity::Odd));
    EXPECT_EQ(f.get(keys::PreSaveParImpar), 0);

    // A parity picked on the keypad clears the saved one: back then gives "all".
    openKeypad(f);
    // Reopening has saved Odd again. Picking Even sets that saved value to 0, so going back yields
    // neither Even nor Odd but "all".
    ASSERT_TRUE(f.press("btnParesTeclado"));
    EXPECT_EQ(f.get(keys::SaveParImpar), code(Parity::Even));
    ASSERT_TRUE(f.press("btnAtrasTeclado"));
    EXPECT_EQ(f.get(keys::SaveParImpar), code(Parity::All));
}

// The parity button in force is lit, the others are not, so the caller sees
// what a range game will draw before starting it.
TEST(KeypadParity, TheChoiceInForceIsLit) {
    MenuFixture f;
    f.openMenu();
    openKeypad(f);
    // The position in this list is the index given to litOnly: 0 for all, 1 for even, 2 for odd.
    const char* buttons[] = {"btnTodasTeclado", "btnParesTeclado", "btnImparesTeclado"};
    // The colour a button is drawn in: its picture's face over its image.
    auto face = [&](const char* name) {
        const Image* img = f.find(name)->get<Image>();
        return InterfaceArt::of(img->picture).faceFor(img->color);
    };
    // A frame runs first so that the buttons can take on their new colours. The chosen button's
    // drawn face is then compared with the other two; no fixed colour is expected.
    auto litOnly = [&](int chosen) {
        f.frame();
        const Color lit = face(buttons[chosen]);
        for (int i = 0; i < 3; ++i) {
            if (i != chosen) {
                EXPECT_NE(face(buttons[i]), lit) << buttons[i];
            }
        }
    };
    // Nothing has been pressed yet: opening the keypad set the parity to "all", so the first
    // button is the lit one.
    litOnly(0);
    ASSERT_TRUE(f.press("btnImparesTeclado"));
    litOnly(2);
    ASSERT_TRUE(f.press("btnParesTeclado"));
    litOnly(1);
}

}  // namespace
}  // namespace tombola::test

namespace tombola::test {
namespace {

// After a letters game the store still holds the letters set; the range
// button opens the keypad for a typed range, and that range is played.
TEST(KeypadAfterLetters, ATypedRangePlaysThatRange) {
    MenuFixture f;
    // Both keys are set before the menu opens, the way a finished letters game leaves them.
    f.set(keys::SaveNumeroBolas, code(BallSet::Letters));
    f.set(keys::SaveBolaSelec, kLetterCount);
    f.openMenu();
    openKeypad(f);
    EXPECT_EQ(f.text("texBolas").content, "0") << "a range keypad, not the letters one";
    EXPECT_FALSE(f.find("tapaTecladoAbc")->get<Image>()->enabled());
    ASSERT_TRUE(f.press("btnDesde"));
    f.type(1);
    ASSERT_TRUE(f.press("btnHasta"));
    f.type(10);
    ASSERT_TRUE(f.press("btnEmpezar"));
    ASSERT_TRUE(f.passAdvertTurn());
    ASSERT_TRUE(f.press("btnEmpezar"));
    ASSERT_TRUE(f.runUntil([&] { return f.scene().name() == "juego"; }, 6.0));
    EXPECT_EQ(f.get(keys::SaveNumeroBolas), code(BallSet::Range));
    EXPECT_EQ(f.get(keys::SaveBolaSelec), 10);
    EXPECT_EQ(f.get(keys::SaveBolaSelecMin), 1);
    // The game scene gets half a second to fill its drum before the balls are counted.
    f.simulate(0.5);
    auto* bombo = f.component<Bombo>();
    ASSERT_TRUE(bombo && bombo->lasBolas);
    // Both bounds are included: 1 to 10 makes ten balls, each found by its number, so "10" must be
    // among them. A letters game left in force would give a different count.
    EXPECT_EQ(bombo->lasBolas->childCount(), 10u);
    EXPECT_NE(bombo->lasBolas->findChild("10"), nullptr);
}

}  // namespace
}  // namespace tombola::test
