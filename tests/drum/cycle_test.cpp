// The drum's working cycle: a spin, the stop after the chosen turns, the
// chute, a ball at the exit, the gate, and the two retries (no ball comes, a
// ball sticks at the gate). The drum is emptied and a ball held still by the
// test stands in for the ball that rolls out, so each state is reached on cue.

#include <vector>

#include "juego_fixture.hpp"

namespace tombola::test {
namespace {

using engine::Object;
using engine::Vec3;

class DrumCycle : public JuegoFixture {
  protected:
    void SetUp() override {
        setInt(keys::SaveNumeroBolas, 1);
        setInt(keys::numeroVueltas, 1);
        store().setFloat(keys::SaveVolumenFx, 6.5f);
        load();
        emptyDrum();
    }

    // Spins and runs until the turn countdown stops the drum.
    void spinAndStop() {
        bombo().ActivarBombo();
        ASSERT_TRUE(turning());
        ASSERT_TRUE(runUntil([&] { return !turning(); }, 20.0)) << "the drum never stopped";
        stoppedAt = now();
    }
    // Puts a held ball in the exit once the chute is open; runs until the
    // drum has noticed it.
    Object& ballEnters(const std::string& name = "77") {
        EXPECT_TRUE(runUntil([&] { return chuteOpen(); }, 4.0));
        Object& b = heldBall(name, get("toberaCollider").position());
        EXPECT_TRUE(runUntil([&] { return bombo().bolaDentro == 1; }, 0.5))
            << "the exit did not notice the ball";
        enteredAt = now();
        return b;
    }
    // A ball enters, then goes (not through the gate) before the gate opens.
    void ballLeavesBeforeTheGateOpens() {
        spinAndStop();
        Object& b = ballEnters();
        simulate(0.5);
        b.setPosition(away());
        ASSERT_TRUE(runUntil([&] { return bombo().bolaNoSale == 0; }, 0.5));
    }
    // Well below the chute and clear of every catch volume.
    Vec3 away() { return get("soporteBombo").transformPoint({0, -40, 0}); }

    // Gate angles frame by frame while `seconds` of game time pass.
    std::vector<float> watchGate(double seconds) {
        std::vector<float> zs;
        const double end = now() + seconds;
        while (now() < end) {
            frame();
            zs.push_back(gateZ());
        }
        return zs;
    }

    double stoppedAt = 0;
    double enteredAt = 0;
};

TEST_F(DrumCycle, SpinTurnsTheDrumAndArmsNothingYet) {
    get("banderas").setActive(true);
    eng().setTimeScale(1.0f);
    bombo().ActivarBombo();
    EXPECT_FALSE(get("banderas").activeSelf());
    EXPECT_FLOAT_EQ(eng().timeScale(), 2.0f);
    EXPECT_TRUE(turning());
    EXPECT_TRUE(get("topes").activeSelf());
    EXPECT_TRUE(get("bomboLimite").get<engine::Collider>()->enabled());
    EXPECT_EQ(get("collider").tag(), "bolaOff");
    EXPECT_EQ(get("collider1").tag(), "bolaOff");
    EXPECT_EQ(toque().btnOn, 1);
    EXPECT_TRUE(get("tapaTobera").activeSelf());
    EXPECT_TRUE(get("animaBombo").get<engine::SoundSource>()->isPlaying());
    EXPECT_FLOAT_EQ(audio().masterVolume(), 6.5f);
    EXPECT_FALSE(exitArmed());
    EXPECT_EQ(bombo().bolaDentroOn, 0);
    // The cover's second part follows one second later.
    simulate(0.9);
    EXPECT_FALSE(get("tapaTobera").child(0)->activeSelf());
    simulate(0.2);
    EXPECT_TRUE(get("tapaTobera").child(0)->activeSelf());
}

TEST_F(DrumCycle, SpinWithSoundOffSilencesTheOutput) {
    setInt(keys::SaveAudio, 1);
    bombo().ActivarBombo();
    EXPECT_FLOAT_EQ(audio().masterVolume(), 0.0f);
}

TEST_F(DrumCycle, StopStandsTheDrumAndArmsTheExit) {
    spinAndStop();
    EXPECT_FALSE(get("bomboLimite").get<engine::Collider>()->enabled());
    EXPECT_FALSE(get("topes").activeSelf());
    EXPECT_EQ(get("collider").tag(), "bola");
    EXPECT_EQ(get("collider1").tag(), "bola");
    EXPECT_FALSE(get("animaBombo").get<engine::SoundSource>()->isPlaying());
    EXPECT_TRUE(exitArmed());
    EXPECT_EQ(bombo().bolaDentroOn, 1);
    EXPECT_EQ(toque().numeroVuelta, 1);
}

// The stop sequence, and the retry when no ball comes: with the previous
// ball resting in front of the camera, everything waits two seconds more.
struct NoBallCase {
    const char* label;
    CarrierPhase moverOnBefore, moverOnAfter;
    double delay;
};
void PrintTo(const NoBallCase& c, std::ostream* os) { *os << c.label; }

class NoBall : public DrumCycle, public ::testing::WithParamInterface<NoBallCase> {};

TEST_P(NoBall, ChuteOpensThenTheDrumTurnsAgain) {
    const NoBallCase& c = GetParam();
    cuenco().moverOn = c.moverOnBefore;
    spinAndStop();
    EXPECT_EQ(cuenco().moverOn, c.moverOnAfter);
    if (c.delay > 0) {
        simulate(c.delay - 0.1);
        EXPECT_TRUE(bowlCamera());
        simulate(0.2);
    }
    EXPECT_TRUE(drumCamera());
    simulate(stoppedAt + c.delay + 0.9 - now());
    EXPECT_FALSE(chuteOpen());
    simulate(0.2);
    EXPECT_TRUE(chuteOpen());
    // Five seconds with no ball in the exit.
    simulate(stoppedAt + c.delay + 5.9 - now());
    EXPECT_FALSE(turning());
    EXPECT_TRUE(drumCamera());
    EXPECT_TRUE(exitArmed());
    simulate(0.2);
    EXPECT_TRUE(turning());
    EXPECT_TRUE(bowlCamera());
    EXPECT_FALSE(exitArmed());
    EXPECT_EQ(toque().btnOn, 1);
    EXPECT_EQ(bombo().bolaDentroOn, 0);
    // The full number of turns again.
    EXPECT_EQ(toque().numeroVuelta, 1);
    EXPECT_TRUE(runUntil([&] { return !turning(); }, 20.0));
}

INSTANTIATE_TEST_SUITE_P(Drum, NoBall,
                         ::testing::Values(NoBallCase{"bowlIdle", CarrierPhase::Idle,
                                                      CarrierPhase::Idle, 0.0},
                                           NoBallCase{"ballResting", CarrierPhase::AtCamera,
                                                      CarrierPhase::ToBoard, 2.0}),
                         ByLabel{});

TEST_F(DrumCycle, NormalDrawOpensTheGateForTheBallAndClosesItBehind) {
    spinAndStop();
    Object& b = ballEnters();
    EXPECT_EQ(bombo().bolaNoSale, 1);
    EXPECT_EQ(bombo().ultimaBola, "77");
    EXPECT_EQ(plays("77"), 1u);
    EXPECT_EQ(plays("toberaCollider"), 1u);
    // The chute closes behind the ball; its second part stays open.
    EXPECT_TRUE(get("tapaTobera").activeSelf());
    EXPECT_FALSE(get("tapaTobera").child(0)->activeSelf());

    const float rest = gateZ();
    simulate(enteredAt + 1.9 - now());
    EXPECT_FLOAT_EQ(gateZ(), rest);
    // From two seconds on: +90 degrees in twenty steps of 4.5.
    std::vector<float> opening = watchGate(1.2);
    std::vector<float> steps;
    for (float z : opening)
        if (z != (steps.empty() ? rest : steps.back())) steps.push_back(z);
    ASSERT_EQ(steps.size(), 20u);
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i], rest + 4.5f * static_cast<float>(i + 1), 1e-3) << i;
    EXPECT_EQ(toque().btnOn, 1);

    // The ball leaves: the gate returns in twenty steps and the drum rests.
    b.setPosition(away());
    ASSERT_TRUE(runUntil([&] { return bombo().bolaNoSale == 0; }, 0.5));
    EXPECT_EQ(toque().btnOn, 0);
    EXPECT_FALSE(exitArmed());
    EXPECT_EQ(bombo().bolaDentroOn, 0);
    std::vector<float> closing = watchGate(1.0);
    EXPECT_NEAR(closing.back(), rest, 1e-3);

    // A second ball at the exit is ignored now.
    heldBall("78", get("toberaCollider").position());
    simulate(10.0);
    EXPECT_EQ(bombo().ultimaBola, "77");
    EXPECT_EQ(plays("78"), 0u);
    EXPECT_EQ(bombo().bolaNoSale, 0);
    EXPECT_FALSE(turning());
    EXPECT_EQ(toque().btnOn, 0);
    EXPECT_NEAR(gateZ(), rest, 1e-3);
}

TEST_F(DrumCycle, BallAtTheExitBringsInTheDrumCameraOnlyWithoutACarrier) {
    for (bool carrier : {true, false}) {
        SCOPED_TRACE(carrier ? "carrier in the scene" : "no carrier");
        if (!carrier) {
            scene().destroy(get("mover"));
            frame();
            ASSERT_FALSE(cuenco().mover);
        }
        spinAndStop();
        ASSERT_TRUE(runUntil([&] { return chuteOpen(); }, 4.0));
        // The bowl's camera back on, as if the carrier had taken it.
        cuenco().camaraUno->setEnabled(true);
        cuenco().camaraDos->setEnabled(false);
        Object& b = ballEnters(carrier ? "77" : "78");
        EXPECT_EQ(drumCamera(), !carrier);
        b.setPosition(away());
        ASSERT_TRUE(runUntil([&] { return toque().btnOn == 0; }, 1.0));
        simulate(6.0);
    }
}

TEST_F(DrumCycle, StuckBallClosesTheGateAndTurnsAgain) {
    spinAndStop();
    ballEnters();
    const float rest = gateZ();
    ASSERT_TRUE(runUntil([&] { return gateZ() >= rest + 90.0f - 1e-3f; }, 3.0));
    const double openAt = now();
    simulate(3.9);
    EXPECT_NEAR(gateZ(), rest + 90.0f, 1e-3);
    EXPECT_EQ(bombo().bolaDentroOn, 1);
    simulate(0.2);
    EXPECT_LT(gateZ(), rest + 90.0f);
    EXPECT_EQ(bombo().bolaDentroOn, 0);
    simulate(openAt + 5.9 - now());
    EXPECT_NEAR(gateZ(), rest, 1e-3);
    EXPECT_FALSE(turning());
    simulate(0.2);
    EXPECT_TRUE(turning());
    EXPECT_EQ(toque().btnOn, 1);
    EXPECT_FALSE(exitArmed());
    EXPECT_EQ(bombo().bolaDentro, 0);
    EXPECT_EQ(bombo().bolaNoSale, 0);
    EXPECT_EQ(toque().numeroVuelta, 1);
}

TEST_F(DrumCycle, BallLeavingBeforeTheGateOpensLeavesTheGateAtRest) {
    spinAndStop();
    Object& b = ballEnters();
    const float rest = gateZ();
    simulate(0.5);
    b.setPosition(away());
    ASSERT_TRUE(runUntil([&] { return bombo().bolaNoSale == 0; }, 0.5));
    EXPECT_EQ(toque().btnOn, 0);
    std::vector<float> zs = watchGate(10.0);
    float lowest = rest;
    for (float z : zs) lowest = std::min(lowest, z);
    EXPECT_NEAR(lowest, rest - 90.0f, 1e-3);
    EXPECT_NEAR(zs.back(), rest, 1e-3);
    EXPECT_FALSE(turning());
    EXPECT_EQ(toque().btnOn, 0);
}

// A ball that bounces up out of the exit counts as having left, and the bowl
// never receives it. In automatic play nothing else would ask for the next
// spin, so ten seconds later the drum turns again; by hand it waits for the
// spin button (above).
TEST_F(DrumCycle, InAutomaticPlayABallThatNeverReachesTheBowlTurnsTheDrumAgain) {
    cuenco().automatic = 1;
    ASSERT_NO_FATAL_FAILURE(ballLeavesBeforeTheGateOpens());
    const double leftAt = now();
    simulate(9.8);
    EXPECT_FALSE(turning());
    ASSERT_TRUE(runUntil([&] { return turning(); }, 0.5)) << "automatic play stood still";
    EXPECT_NEAR(now() - leftAt, 10.0, 0.1);
    EXPECT_EQ(toque().btnOn, 1);
    EXPECT_EQ(bombo().bolaDentroOn, 0);
}

TEST_F(DrumCycle, InAutomaticPlayABallThatReachesTheBowlLeavesTheNextSpinToTheBowl) {
    cuenco().automatic = 1;
    ASSERT_NO_FATAL_FAILURE(ballLeavesBeforeTheGateOpens());
    ++Cuenco::cuentaBolas;  // the bowl has received it
    simulate(10.5);
    EXPECT_FALSE(turning());
}

TEST_F(DrumCycle, SpinRequestWhenExhaustedOnlyHidesFlagsAndToggleAndSetsSpeed) {
    Cuenco::cuentaBolas = 75;
    frame();
    ASSERT_EQ(bombo().bomboActivo, 0);
    get("banderas").setActive(true);
    bombo().btnTimeScale->setBool("btnTime", true);
    eng().setTimeScale(1.0f);
    const float volume = audio().masterVolume();
    const bool cover = get("tapaTobera").activeSelf();

    bombo().ActivarBombo();
    EXPECT_FALSE(get("banderas").activeSelf());
    EXPECT_FLOAT_EQ(eng().timeScale(), 2.0f);
    EXPECT_FALSE(bombo().btnTimeScale->getBool("btnTime"));

    EXPECT_FALSE(turning());
    EXPECT_EQ(toque().btnOn, 0);
    EXPECT_FALSE(get("topes").activeSelf());
    EXPECT_FALSE(get("bomboLimite").get<engine::Collider>()->enabled());
    EXPECT_EQ(get("collider").tag(), "bola");
    EXPECT_EQ(get("tapaTobera").activeSelf(), cover);
    EXPECT_FALSE(get("animaBombo").get<engine::SoundSource>()->isPlaying());
    EXPECT_FLOAT_EQ(audio().masterVolume(), volume);
    simulate(3.0);
    EXPECT_FALSE(turning());
}

class TimeToggle : public JuegoFixture {};

TEST_F(TimeToggle, TwoPressesStoreOnThenOffAndLeaveTheSpeed) {
    setInt(keys::SaveNumeroBolas, 1);
    setInt(keys::SaveSpeedTovera, 1);  // the first press switches on whatever is stored
    load();
    const float scale = eng().timeScale();
    auto* image = bombo().btnTimeScale->object().get<engine::Image>();
    ASSERT_NE(image, nullptr);

    bombo().TimeScaleOnOff();
    EXPECT_EQ(bombo().timeSpeed, 1);
    EXPECT_EQ(getInt(keys::SaveSpeedTovera), 1);
    EXPECT_EQ(image->picture, bombo().imhTimeSpeed[1]);
    EXPECT_FLOAT_EQ(eng().timeScale(), scale);

    bombo().TimeScaleOnOff();
    EXPECT_EQ(bombo().timeSpeed, 0);
    EXPECT_EQ(getInt(keys::SaveSpeedTovera), 0);
    EXPECT_EQ(image->picture, bombo().imhTimeSpeed[0]);
    EXPECT_FLOAT_EQ(eng().timeScale(), scale);
    EXPECT_EQ(plays("btnTimeScale"), 2u);
}

TEST_F(TimeToggle, ShowHideFlipsAtRestOnlyAndEverySpinHidesIt) {
    setInt(keys::SaveNumeroBolas, 1);
    load();
    engine::Animator& button = *bombo().btnTimeScale;
    bombo().TimeScaleBtnAnima();
    EXPECT_TRUE(button.getBool("btnTime"));
    bombo().TimeScaleBtnAnima();
    EXPECT_FALSE(button.getBool("btnTime"));
    bombo().TimeScaleBtnAnima();
    EXPECT_TRUE(button.getBool("btnTime"));

    bombo().ActivarBombo();
    EXPECT_FALSE(button.getBool("btnTime"));
    bombo().TimeScaleBtnAnima();
    EXPECT_FALSE(button.getBool("btnTime"));
    button.setBool("btnTime", true);
    bombo().TimeScaleBtnAnima();
    EXPECT_TRUE(button.getBool("btnTime"));
}

// The turn countdown: the drum's animation raises one event a turn; the
// drum stops at the Nth and the countdown is N again for the next spin.
class TurnCountdown : public JuegoFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TurnCountdown, StopsAtTheNthTurnEvent) {
    const int turns = GetParam();
    setInt(keys::SaveNumeroBolas, 1);
    setInt(keys::numeroVueltas, turns);
    load();
    emptyDrum();
    std::vector<bool> turningAfterEvent;
    bombo().aniBombo->bindEvent("NumeroVuelta", [this, &turningAfterEvent] {
        vueltas().NumeroVuelta();
        turningAfterEvent.push_back(turning());
    });
    bombo().ActivarBombo();
    ASSERT_TRUE(runUntil([&] { return !turning(); }, 6.0 * turns + 5.0));
    ASSERT_EQ(static_cast<int>(turningAfterEvent.size()), turns);
    for (int i = 0; i < turns - 1; ++i) EXPECT_TRUE(turningAfterEvent[static_cast<size_t>(i)]) << i;
    EXPECT_FALSE(turningAfterEvent.back());
    EXPECT_EQ(toque().numeroVuelta, turns);
    // The drum raises no turn event while it stands.
    simulate(4.0);
    EXPECT_EQ(static_cast<int>(turningAfterEvent.size()), turns);
}

TEST_F(DrumCycle, TurnsChangedWhileTurningShortenTheCurrentCountdown) {
    setInt(keys::numeroVueltas, 5);
    vueltas().nVueltasPor = 5;
    toque().numeroVuelta = 5;
    int events = 0;
    bombo().aniBombo->bindEvent("NumeroVuelta", [this, &events] {
        ++events;
        vueltas().NumeroVuelta();
        if (events == 1) vueltas().BtnNumeroVueltas();  // 5 -> 1
    });
    bombo().ActivarBombo();
    ASSERT_TRUE(runUntil([&] { return !turning(); }, 40.0));
    EXPECT_EQ(events, 2);
    EXPECT_EQ(toque().numeroVuelta, 1);
}

INSTANTIATE_TEST_SUITE_P(Drum, TurnCountdown, ::testing::Range(1, 6));

}  // namespace
}  // namespace tombola::test
