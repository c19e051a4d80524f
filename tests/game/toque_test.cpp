// The game screen's buttons: what each press does, and the presses that must
// do nothing (during a spin, in automatic play, during a read-back).

#include "game/toque.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// Presses the game screen's buttons by calling Toque's handlers directly, then checks what they
// leave in the widgets, the key store, the audio play log and the drum's "bombo" flag. A test
// calls start() before anything else, because the three component pointers are null until the
// scene is loaded. Tests that turn the drum or start automatic play then simulate 6.5 seconds
// before the first press. The ball count is a static of Cuenco, so a test can set it without
// drawing balls.
struct ToqueTest : ::testing::Test {
    GameFixture f;
    Toque* toque = nullptr;
    Bombo* bombo = nullptr;
    Cuenco* cuenco = nullptr;

    // Keys go into the store before the scene loads, and the components are looked up after it
    // because they belong to that scene. A test needing another stored value, as the turn
    // countdown does, writes it before calling this.
    void start(float volume = 6.0f) {
        f.key(std::string(keys::SaveNumeroBolas), 1);
        f.keyFloat(std::string(keys::SaveVolumen), volume);
        f.load("juego");
        toque = f.component<Toque>();
        bombo = f.component<Bombo>();
        cuenco = f.component<Cuenco>();
    }
    // Reads the animator flag rather than anything drawn, so a press shows its effect at once,
    // with no frame in between.
    bool signShown() { return toque->cartelReinicio->getBool("btnReinicio"); }
    bool shown(const char* name) { return f.find(name)->activeSelf(); }
    Color tint(const char* name) { return f.find(name)->get<Image>()->color; }
};

TEST_F(ToqueTest, FirstStartRestoresSoundTurnsAndDoubleCallAndHidesTheMenu) {
    start(6.0f);
    EXPECT_EQ(tint("btnAud"), colors::green);
    EXPECT_FLOAT_EQ(f.audio().masterVolume(), 6.0f);
    // This test stores no turn count itself, so the 2 has to be in the store as well as in
    // numeroVuelta once the game has loaded.
    EXPECT_EQ(f.store().getInt(std::string(keys::numeroVueltas)), 2);
    EXPECT_EQ(toque->numeroVuelta, 2);
    EXPECT_EQ(toque->imgBtnPor2->picture, toque->imgPor2);
    EXPECT_EQ(tint("btnPor2"), colors::blue);
    for (const char* b : {"btnAtras1", "btnManual", "btnAuto1", "btnAuto2", "btnAudio", "btnCanta"})
        EXPECT_FALSE(shown(b)) << b;
    EXPECT_TRUE(f.engine().backButtonQuits());
}

TEST_F(ToqueTest, SpinStartsOnceAndASecondPressOnlyHidesTheSign) {
    start();
    f.simulate(6.5);
    toque->BotonGirar();
    EXPECT_EQ(toque->btnOn, 1);
    EXPECT_TRUE(bombo->aniBombo->getBool("bombo"));
    EXPECT_EQ(toque->btnGira->color, colors::red);
    EXPECT_FALSE(f.find("btnGiraImg")->get<Button>()->interactable);
    // The sign is raised by hand so that the second press has something visible to hide.
    toque->cartelReinicio->setBool("btnReinicio", true);
    // Taken after the first press, whose click is already in the log, so only a click from the
    // second press could change the number.
    int clicks = static_cast<int>(f.audio().playLog().countForSource("toque"));
    toque->BotonGirar();
    EXPECT_FALSE(signShown());
    EXPECT_EQ(static_cast<int>(f.audio().playLog().countForSource("toque")), clicks)
        << "no second click";
}

TEST_F(ToqueTest, DuringAReadBackTheSpinDoesNothingAtAll) {
    start();
    f.simulate(6.5);
    // A stored 1 stands for a read-back in progress, so none has to be played. The order below
    // matters: the spin must leave the sign up, which lets the automatic button be seen hiding it,
    // and only then is reopening it tried.
    f.store().setInt(std::string(keys::SaveAudioCanta), 1);
    toque->cartelReinicio->setBool("btnReinicio", true);
    toque->BotonGirar();
    EXPECT_EQ(toque->btnOn, 0);
    EXPECT_TRUE(signShown()) << "not even the sign is hidden";
    toque->BotonAutomatico();
    EXPECT_EQ(toque->automaticOn, 0);
    EXPECT_FALSE(signShown());
    toque->SacarCartelReinicio();
    EXPECT_FALSE(signShown()) << "no restart sign during a read-back";
}

TEST_F(ToqueTest, AutomaticOffMidSpinLetsTheSpinRunAndFreesTheSpinButton) {
    start();
    f.simulate(6.5);
    toque->BotonAutomatico();
    EXPECT_EQ(cuenco->automatic, 1);
    EXPECT_EQ(toque->btnAuto->content, "On");
    EXPECT_EQ(toque->btnAutoTex->content, "On");
    EXPECT_TRUE(bombo->aniBombo->getBool("bombo"));
    // This wait has to stay shorter than a spin, since the drum's flag is expected to be still set
    // after automatic play is turned off.
    f.simulate(1.0);
    toque->BotonAutomatico();
    EXPECT_EQ(toque->automaticOn, 0);
    EXPECT_EQ(cuenco->automatic, 0);
    EXPECT_EQ(toque->btnOn, 0);
    EXPECT_EQ(toque->btnAuto->content, "Off");
    EXPECT_EQ(toque->btnAuto->color, colors::red);
    EXPECT_TRUE(bombo->aniBombo->getBool("bombo")) << "the spin under way runs to its end";
    toque->SacarCartelReinicio();
    EXPECT_TRUE(signShown()) << "the sign opens again once automatic play is off";
}

struct CheckCase {
    int drawn;
    bool automaticStaysOn;
    // The value expected under RetardoGira in the store after the press.
    int retardoGira;
};

class ReadBackButton : public ToqueTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ReadBackButton, StopsAutomaticPlayOnlyFromFiveBalls) {
    start();
    f.simulate(6.5);
    toque->BotonAutomatico();
    // Written after automatic play has started, so the press meets the chosen count. With 4,
    // automaticOn stays 1 and RetardoGira reads 0; with 5, automatic play ends and RetardoGira
    // reads 1.
    Cuenco::cuentaBolas = GetParam().drawn;
    toque->CompruebaNumeros();
    EXPECT_EQ(toque->automaticOn == 1, GetParam().automaticStaysOn);
    EXPECT_EQ(f.store().getInt(std::string(keys::RetardoGira)), GetParam().retardoGira);
}

// The two counts sit on either side of the limit, so moving it by one ball fails a case.
INSTANTIATE_TEST_SUITE_P(Counts, ReadBackButton,
                         ::testing::Values(CheckCase{4, true, 0}, CheckCase{5, false, 1}));

TEST_F(ToqueTest, MenuShowsItsButtonsOnlyWhileTheDrumStands) {
    start();
    f.simulate(6.5);
    toque->BotonGirar();
    toque->cartelReinicio->setBool("btnReinicio", true);
    toque->Menu();
    EXPECT_FALSE(shown("btnCanta")) << "nothing opens while the drum turns";
    EXPECT_FALSE(signShown());
    // Clearing the flag stops the drum without waiting for the spin to end, so the same Menu()
    // call can now open the buttons.
    bombo->aniBombo->setBool("bombo", false);
    Cuenco::cuentaBolas = 5;
    toque->Menu();
    for (const char* b : {"btnAtras1", "btnManual", "btnAuto1", "btnAuto2", "btnAudio", "btnCanta"})
        EXPECT_TRUE(shown(b)) << b;
    EXPECT_EQ(toque->texComprueba->content, "On");
    EXPECT_EQ(toque->texComprueba->color, colors::green);
}

TEST_F(ToqueTest, SoundAndDoubleCallButtonsToggleAndStore) {
    start(7.0f);
    toque->AudioOnOff();
    // The stored value is inverted: 1 means muted and 0 means sound on. Turning it back on must
    // restore the stored volume of 7.
    EXPECT_EQ(f.store().getInt(std::string(keys::SaveAudio)), 1);
    EXPECT_EQ(tint("btnAud"), colors::red);
    EXPECT_EQ(f.find("btnAud")->get<Image>()->picture, "ui/btnAudioOff") << "the muted speaker";
    EXPECT_FLOAT_EQ(f.audio().masterVolume(), 0.0f);
    toque->AudioOnOff();
    EXPECT_EQ(f.store().getInt(std::string(keys::SaveAudio)), 0);
    EXPECT_FLOAT_EQ(f.audio().masterVolume(), 7.0f);
    EXPECT_EQ(f.audio().playLog().countForSource("toque"), 2u) << "a click before each change";

    toque->BtnAudPor2();
    EXPECT_EQ(f.store().getInt(std::string(keys::AudPor2)), 1);
    // Stored 1 goes with the imgPor1 picture, while the first start shows imgPor2 in blue.
    EXPECT_EQ(toque->imgBtnPor2->picture, toque->imgPor1);
    EXPECT_NE(tint("btnPor2"), colors::green) << "not the green of the sound button's on";
    EXPECT_NE(tint("btnPor2"), colors::blue);
    toque->BtnAudPor2();
    EXPECT_EQ(f.store().getInt(std::string(keys::AudPor2)), 0);
    f.store().setInt(std::string(keys::AudPor2), 7);
    toque->BtnAudPor2();
    EXPECT_EQ(f.store().getInt(std::string(keys::AudPor2)), 7)
        << "an unknown value makes the button do nothing";
}

TEST_F(ToqueTest, TurnCountdownStopsTheDrumAtTheLastTurn) {
    f.key(std::string(keys::numeroVueltas), 3);
    start();
    f.simulate(6.5);
    toque->BotonGirar();
    // No frame runs between the press and these three calls, so they alone move the count. With 3
    // stored, two leave the drum turning, the third stops it, and numeroVuelta then reads the full
    // 3 again.
    toque->NumeroDeVueltas();
    toque->NumeroDeVueltas();
    EXPECT_TRUE(bombo->aniBombo->getBool("bombo"));
    toque->NumeroDeVueltas();
    EXPECT_FALSE(bombo->aniBombo->getBool("bombo"));
    EXPECT_EQ(toque->numeroVuelta, 3);
}

}  // namespace
}  // namespace tombola::test
