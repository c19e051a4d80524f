// The drum's set-up: which ball set a game choice creates, what it stores and
// how it prepares the board and the buttons; the letters game; the speed and
// turns controls on a first and a later start.

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "juego_fixture.hpp"

namespace tombola::test {
namespace {

using engine::Object;
using engine::Vec3;

struct SetupCase {
    const char* label;
    int numeroBolas;  // "SaveNumeroBolas"
    int max;          // "SaveBolaSelec" as the menu or the keypad left it
    int min;          // "SaveBolaSelecMin"
    int color;        // "BolaColor"
    int custom;       // "BolaCuston"
    const char* set;  // name of the created set
    int selecAfter;   // "SaveBolaSelec" after set-up
    int balls;        // balls left in the set after the culling
    bool board100;    // tablero100 shown, and the three buttons 40 units along x
    bool cover75;     // tapaTablero shown
    int letraAfter;   // "SaveLetra", stored 1 before the start; -1: not the drum's to say
                      // (the bowl clears it in games above 75)
};

void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.label; }

class TemplateChoice : public JuegoFixture, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(TemplateChoice, CreatesTheSetAndPreparesBoardAndButtons) {
    const SetupCase& c = GetParam();
    setInt(keys::SaveNumeroBolas, c.numeroBolas);
    setInt(keys::SaveBolaSelec, c.max);
    setInt(keys::SaveBolaSelecMin, c.min);
    setInt(keys::BolaColor, c.color);
    setInt(keys::BolaCuston, c.custom);
    setInt(keys::SaveLetra, 1);
    build();
    // Start from the opposite of every expected visibility, so each one is
    // really set by the drum.
    get("tablero100").setActive(!c.board100);
    get("tapaTablero").setActive(!c.cover75);
    Object* buttons[] = {bombo().btnAuto.get(), bombo().btnAudio.get(), bombo().btnCanta.get()};
    Vec3 before[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(buttons[i], nullptr);
        before[i] = buttons[i]->localPosition();
    }
    frame();

    ASSERT_TRUE(bombo().lasBolas);
    EXPECT_EQ(bombo().lasBolas->name(), c.set);
    EXPECT_EQ(bombo().lasBolas->tag(), "bolasContinua");
    EXPECT_EQ(getInt(keys::SaveBolaSelec), c.selecAfter);
    EXPECT_EQ(ballCount(), c.balls);
    EXPECT_EQ(get("tablero100").activeSelf(), c.board100);
    EXPECT_EQ(get("tapaTablero").activeSelf(), c.cover75);
    if (c.letraAfter >= 0) {
        EXPECT_EQ(getInt(keys::SaveLetra), c.letraAfter);
    }
    const float dx = c.board100 ? 40.0f : 0.0f;
    for (int i = 0; i < 3; ++i) {
        Vec3 p = buttons[i]->localPosition();
        EXPECT_FLOAT_EQ(p.x, before[i].x + dx) << buttons[i]->name();
        EXPECT_FLOAT_EQ(p.y, before[i].y) << buttons[i]->name();
        EXPECT_FLOAT_EQ(p.z, before[i].z) << buttons[i]->name();
    }
    // Every ball left carries a fresh random mass from 40 to 50.
    std::set<float> masses;
    for (auto& b : bombo().lasBolas->children()) {
        float m = b->get<engine::RigidBody>()->mass();
        EXPECT_GE(m, 40.0f);
        EXPECT_LE(m, 50.0f);
        masses.insert(m);
    }
    EXPECT_GT(masses.size(), 1u);
    EXPECT_EQ(bombo().bomboActivo, 1);
    EXPECT_EQ(bombo().bolaDentroOn + bombo().bolaDentro + bombo().bolaNoSale, 0);
}

// Keypad ranges start at 1, so the count left is the maximum.
INSTANTIATE_TEST_SUITE_P(
    Drum, TemplateChoice,
    ::testing::Values(
        SetupCase{"keypad75", 0, 75, 1, 0, 0, "bolas75(Clone)", 75, 75, false, false, 1},
        SetupCase{"keypad75Wooden", 0, 75, 1, 1, 0, "bolas90(Clone)", 75, 75, false, false, 1},
        SetupCase{"keypad76", 0, 76, 1, 0, 0, "bolas90(Clone)", 76, 76, false, false, -1},
        SetupCase{"keypad90", 0, 90, 1, 0, 0, "bolas90(Clone)", 90, 90, false, false, -1},
        SetupCase{"keypad91", 0, 91, 1, 0, 0, "bolas100(Clone)", 91, 91, true, false, -1},
        SetupCase{"keypad60Custom", 0, 60, 1, 0, 1, "bolasCustom(Clone)", 60, 60, false, false, 0},
        SetupCase{"keypad91Custom", 0, 91, 1, 1, 1, "bolasCustom(Clone)", 91, 91, true, false, 0},
        SetupCase{"menu75", 1, 0, 0, 0, 0, "bolas75(Clone)", 75, 75, false, true, 1},
        SetupCase{"menu75Resumed", 1, 75, 0, 0, 0, "bolas75(Clone)", 75, 75, false, true, 1},
        SetupCase{"menu90", 2, 0, 0, 1, 0, "bolas90(Clone)", 90, 90, false, false, -1}),
    ByLabel{});

class WideBoard : public JuegoFixture {};

// On screen, a wide board moves each of the three buttons whole: the button
// and every text on it.
TEST_F(WideBoard, MovesTheThreeButtonsWithTheirTexts) {
    setInt(keys::SaveBolaSelec, 91);
    setInt(keys::SaveBolaSelecMin, 1);
    build();
    std::vector<std::pair<engine::Widget*, float>> before;
    for (Object* o : {bombo().btnAuto.get(), bombo().btnAudio.get(), bombo().btnCanta.get()}) {
        ASSERT_NE(o, nullptr);
        Object* button = o;
        while (button && !button->get<engine::Button>()) button = button->parent();
        ASSERT_NE(button, nullptr) << o->name() << " is on no button";
        std::vector<Object*> todo{button};
        while (!todo.empty()) {
            Object* x = todo.back();
            todo.pop_back();
            for (auto* w : x->getAll<engine::Widget>()) before.emplace_back(w, w->screenRect().x);
            for (auto& ch : x->children()) todo.push_back(ch.get());
        }
    }
    frame();
    for (auto& [w, x] : before) EXPECT_FLOAT_EQ(w->screenRect().x, x + 40.0f) << w->object().name();
}

struct LetterCase {
    const char* label;
    int color;
    int custom;
    const char* set;
};

void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.label; }

class LetterTemplate : public JuegoFixture, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(LetterTemplate, ChoosesTheLetterSetByLook) {
    const LetterCase& c = GetParam();
    setInt(keys::SaveNumeroBolas, 3);
    setInt(keys::BolaColor, c.color);
    setInt(keys::BolaCuston, c.custom);
    load();
    ASSERT_TRUE(bombo().lasBolas);
    EXPECT_EQ(bombo().lasBolas->name(), c.set);
    EXPECT_EQ(ballCount(), 27);
    EXPECT_TRUE(get("tablero100L").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Drum, LetterTemplate,
                         ::testing::Values(LetterCase{"coloured", 0, 0, "bolas75L(Clone)"},
                                           LetterCase{"wooden", 1, 0, "bolas90L(Clone)"},
                                           LetterCase{"custom", 1, 1, "bolasCustomL(Clone)"}),
                         ByLabel{});

class LettersGame : public JuegoFixture {
  protected:
    engine::Text* label(int n) { return get("0" + std::to_string(n)).get<engine::Text>(); }
};

TEST_F(LettersGame, TakenOutLettersLoseTheirBallAndKeepTheirCover) {
    setInt(keys::SaveNumeroBolas, 3);
    // Counts left by an earlier keypad game must not leak into this one.
    setInt(keys::BolasRango, 11);
    setInt(keys::BolasParImpar, 5);
    for (int i : {3, 10, 26}) setInt(keys::EliminaLetra(i), 1);
    load();

    EXPECT_EQ(ballCount(), 24);
    EXPECT_EQ(getInt(keys::SaveBolaSelec), 24);
    EXPECT_EQ(getInt(keys::BolasRango), 0);
    EXPECT_EQ(getInt(keys::BolasParImpar), 0);
    // The letter at position i is the ball named i + 1 and the cell "0" + (i + 1).
    for (int i = 0; i < 27; ++i) {
        const bool out = i == 3 || i == 10 || i == 26;
        EXPECT_EQ(ball(i + 1) == nullptr, out) << "letter " << i;
        EXPECT_EQ(covered(i + 1), out) << "letter " << i;
    }
}

TEST_F(LettersGame, WithEveryLetterInPlayAllTwentySevenStay) {
    setInt(keys::SaveNumeroBolas, 3);
    load();
    EXPECT_EQ(ballCount(), 27);
    EXPECT_EQ(getInt(keys::SaveBolaSelec), 27);
    for (int n = 1; n <= 27; ++n) EXPECT_FALSE(covered(n)) << n;
}

// A letters game's board carries the letters where their lights land, and
// no number after them; a number game keeps its numbers.
TEST_F(LettersGame, TheBoardCarriesTheLettersAndNoNumbers) {
    setInt(keys::SaveNumeroBolas, 3);
    load();
    frame();
    EXPECT_EQ(label(1)->content, "A");
    EXPECT_EQ(label(15)->content, "\xC3\x91");  // Ñ
    EXPECT_EQ(label(27)->content, "Z");
    EXPECT_TRUE(label(27)->enabled());
    for (int n : {28, 30, 31, 90, 100}) EXPECT_FALSE(label(n)->enabled()) << n;
    EXPECT_TRUE(get("tapaLetras").activeInHierarchy());
    EXPECT_TRUE(get("tapaFilas").activeInHierarchy());
}

TEST_F(LettersGame, ANumberGameKeepsItsNumbers) {
    setInt(keys::SaveNumeroBolas, 2);
    load();
    frame();
    EXPECT_EQ(label(1)->content, "1");
    EXPECT_EQ(label(28)->content, "28");
    EXPECT_TRUE(label(28)->enabled());
    EXPECT_FALSE(get("tapaFilas").activeInHierarchy());
}

class StartSequence : public JuegoFixture {};

TEST_F(StartSequence, ClosesTheLidAndBringsInCameraCounterAndButtons) {
    setInt(keys::SaveNumeroBolas, 1);
    load();
    Object& lid = get("tapaBombo");
    const engine::Quat open = lid.localRotation();
    auto* panel = bombo().aniBtnCanvas.get();
    auto* camMove = get("camaraUno").get<engine::Animator>();
    EXPECT_FALSE(get("marcador").activeSelf());
    EXPECT_FALSE(get("banderas").activeSelf());
    EXPECT_FALSE(get("tapaTobera").child(0)->activeSelf());

    simulate(4.9);
    EXPECT_TRUE(find("rampa"));
    EXPECT_EQ(camMove->getInteger("camaraMueve"), 0);
    EXPECT_NEAR(std::abs((open.conjugate() * lid.localRotation()).w), 1.0, 1e-6);
    // Then twenty lid steps, one a frame at most, and the ramp goes.
    ASSERT_TRUE(runUntil([&] { return find("rampa") == nullptr; }, 1.5));
    EXPECT_EQ(camMove->getInteger("camaraMueve"), 1);
    // The lid turned 120 degrees about its own x axis.
    const engine::Quat turned = open.conjugate() * lid.localRotation();
    EXPECT_NEAR(std::abs(turned.w), 0.5, 1e-3);
    EXPECT_NEAR(std::abs(turned.x), 0.8660254, 1e-3);
    simulate(1.1);
    EXPECT_FALSE(get("marcador").activeSelf());
    EXPECT_EQ(panel->getInteger("botones"), 0);
    simulate(0.15);
    EXPECT_TRUE(get("marcador").activeSelf());
    EXPECT_TRUE(cuenco().texMarcador->object().activeSelf());
    EXPECT_EQ(panel->getInteger("botones"), 1);
}

TEST_F(StartSequence, TheLastBallDrawnExhaustsTheDrumWithinAFrame) {
    setInt(keys::SaveNumeroBolas, 1);
    load();
    Cuenco::cuentaBolas = 74;
    frame();
    EXPECT_EQ(bombo().bomboActivo, 1);
    Cuenco::cuentaBolas = 75;
    frame();
    EXPECT_EQ(bombo().bomboActivo, 0);
}

// A store with no game choice at all (never written by the menu): no set is
// created, and with nothing to draw the drum refuses to turn.
TEST_F(StartSequence, NoGameChoiceCreatesNoSetAndNoSpin) {
    load();
    EXPECT_FALSE(bombo().lasBolas);
    EXPECT_EQ(bombo().bomboActivo, 0);
    bombo().ActivarBombo();
    EXPECT_FALSE(turning());
    EXPECT_EQ(toque().btnOn, 0);
    simulate(8.0);
    EXPECT_FALSE(turning());
}

class SpeedAndTurns : public JuegoFixture {};

TEST_F(SpeedAndTurns, FirstStartWritesTheDefaults) {
    setInt(keys::SaveNumeroBolas, 1);
    store().setFloat(keys::SaveVelocidad, 1.0f);  // what the start menu leaves
    load();
    EXPECT_EQ(getInt(keys::timeScalaIni), 1);
    EXPECT_FLOAT_EQ(getFloat(keys::SaveVelocidad), 2.0f);
    EXPECT_FLOAT_EQ(eng().timeScale(), 2.0f);
    EXPECT_FLOAT_EQ(speed().sliderSpeed->value(), 2.0f);
    EXPECT_EQ(getInt(keys::numeroVueltas), 2);
    EXPECT_EQ(vueltas().nVueltasPor, 2);
    EXPECT_EQ(toque().numeroVuelta, 2);
    EXPECT_EQ(vueltas().texVueltas->content, "2");
}

TEST_F(SpeedAndTurns, LaterStartsKeepTheStoredValues) {
    setInt(keys::SaveNumeroBolas, 1);
    setInt(keys::timeScalaIni, 1);
    store().setFloat(keys::SaveVelocidad, 1.5f);
    setInt(keys::numeroVueltas, 4);
    load();
    EXPECT_FLOAT_EQ(getFloat(keys::SaveVelocidad), 1.5f);
    EXPECT_FLOAT_EQ(eng().timeScale(), 1.5f);
    EXPECT_FLOAT_EQ(speed().sliderSpeed->value(), 1.5f);
    EXPECT_EQ(toque().numeroVuelta, 4);
    EXPECT_EQ(vueltas().texVueltas->content, "4");
}

TEST_F(SpeedAndTurns, SliderReleasedAtHalfSlowsTheGameAtOnce) {
    setInt(keys::SaveNumeroBolas, 1);
    load();
    simulate(7.0);  // the button panel is in
    engine::Slider& slider = *speed().sliderSpeed;
    ASSERT_TRUE(slider.pressDown());
    slider.setValue(0.5f);
    // Moving it is not yet a setting.
    EXPECT_FLOAT_EQ(getFloat(keys::SaveVelocidad), 2.0f);
    EXPECT_FLOAT_EQ(eng().timeScale(), 2.0f);
    ASSERT_TRUE(slider.release());
    EXPECT_FLOAT_EQ(getFloat(keys::SaveVelocidad), 0.5f);
    EXPECT_FLOAT_EQ(eng().timeScale(), 0.5f);
    frame();
    EXPECT_NEAR(eng().deltaTime(), 0.5 * kFrame, 1e-9);
}

TEST_F(SpeedAndTurns, TurnsButtonCyclesOneToFiveWithItsColours) {
    const engine::Color one{1, 0, 1, 0.9f};
    const engine::Color more{0, 0.55f, 1, 0.9f};
    setInt(keys::SaveNumeroBolas, 1);
    setInt(keys::numeroVueltas, 4);
    load();
    struct Press {
        int value;
        engine::Color colour;
    };
    for (Press p : {Press{5, more}, Press{1, one}, Press{2, more}, Press{3, more}}) {
        vueltas().BtnNumeroVueltas();
        EXPECT_EQ(vueltas().nVueltasPor, p.value);
        EXPECT_EQ(getInt(keys::numeroVueltas), p.value);
        EXPECT_EQ(toque().numeroVuelta, p.value);
        EXPECT_EQ(vueltas().texVueltas->content, std::to_string(p.value));
        EXPECT_EQ(vueltas().texVueltas->color, p.colour) << p.value;
    }
}

}  // namespace
}  // namespace tombola::test
