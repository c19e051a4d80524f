// The number just called stays readable until the next call: its flat panel
// is drawn at every frame from the call through the next spin, over the bowl
// camera and the drum camera alike, and the resting ball holds its number face
// to the camera. The count beside it reads as a count.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/codes.hpp"
#include "draw/numero_cantado.hpp"
#include "draw_helpers.hpp"
#include "engine/audio/letters.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/camera.hpp"
#include "engine/ui/text.hpp"

namespace tombola::test {
namespace {

using namespace engine;

struct CallCase {
    const char* name;
    int numeroBolas;  // SaveNumeroBolas
    int letra;        // SaveLetra
    int inPlay;       // balls in the game
};

class CalledNumber : public ::testing::TestWithParam<CallCase> {};

std::string expectedLabel(const CallCase& c, int n) {
    // The letter on ball n, as its face and the voice have it.
    if (c.numeroBolas == code(BallSet::Letters)) return std::string(Letters::display(n - 1));
    if (c.letra == 1) {
        const char letters[] = "BINGO";
        return std::string(1, letters[std::min((n - 1) / 15, 4)]) + " " + std::to_string(n);
    }
    return std::to_string(n);
}

TEST_P(CalledNumber, StaysOnScreenFromItsCallToTheNextCall) {
    const CallCase& c = GetParam();
    DrawGame g;
    g.f.key(std::string(keys::SaveNumeroBolas), c.numeroBolas);
    g.f.key(std::string(keys::SaveLetra), c.letra);
    g.f.key(std::string(keys::numeroVueltas), 1);
    ASSERT_NO_FATAL_FAILURE(g.load());
    auto* panel = g.f.component<NumeroCantado>();
    ASSERT_NE(panel, nullptr);
    g.f.simulate(7.5);
    EXPECT_FALSE(panel->shown()) << "nothing is called yet";

    g.bombo->ActivarBombo();
    ASSERT_TRUE(g.f.runUntil([&] { return Cuenco::cuentaBolas == 1; }, 90)) << "no first ball";
    const int first = std::atoi(g.cuenco->nombreLuz.c_str());
    const std::string label = expectedLabel(c, first);
    Camera* bowlCamera = g.cuenco->camaraUno.get();
    Camera* drumCamera = g.cuenco->camaraDos.get();
    Animator* drum = g.bombo->aniBombo.get();
    ASSERT_TRUE(bowlCamera && drumCamera && drum);
    bool spunAgain = false, seenFromDrum = false, seenFromBowl = false;
    double atRest = 0;
    // From the call to the next call, frame by frame. The next spin starts
    // two seconds after the ball has come to rest.
    for (int frame = 0; frame < 60 * 120 && Cuenco::cuentaBolas == 1; ++frame) {
        ASSERT_TRUE(panel->shown()) << "frame " << frame;
        ASSERT_TRUE(panel->texCantado->drawn()) << "frame " << frame;
        ASSERT_EQ(panel->texCantado->content, label) << "frame " << frame;
        EXPECT_GT(panel->texCantado->fontSize, panel->texCuenta->fontSize)
            << "the call is the larger";
        (drumCamera->enabled() ? seenFromDrum : seenFromBowl) = true;
        if (g.cuenco->moverOn == CarrierPhase::AtCamera) {
            atRest += GameFixture::kFrame;
            if (atRest > 0.5) {
                // Settled: one number face to the bowl camera (within the few
                // degrees the carrier's tilt leaves).
                Vec3 toCamera =
                    (bowlCamera->object().position() - g.cuenco->mover->position()).normalized();
                ASSERT_GT(std::fabs(dot(g.cuenco->mover->right(), toCamera)), 0.97f)
                    << "frame " << frame;
            }
            if (atRest > 2.0 && !spunAgain) {
                g.bombo->ActivarBombo();
                spunAgain = true;
            }
        }
        g.f.frame();
    }
    ASSERT_TRUE(spunAgain) << "the ball never rested";
    ASSERT_EQ(Cuenco::cuentaBolas, 2) << "no second call";
    EXPECT_TRUE(seenFromBowl);
    EXPECT_TRUE(seenFromDrum) << "the drum camera took over during the next spin";
    const int second = std::atoi(g.cuenco->nombreLuz.c_str());
    EXPECT_EQ(panel->texCantado->content, expectedLabel(c, second)) << "the next call replaces it";
    const std::string total = std::to_string(c.inPlay);
    EXPECT_EQ(panel->texCuenta->content, "2 / " + total);
    EXPECT_EQ(g.cuenco->texMarcador->content, "2");
    EXPECT_EQ(g.f.find("texMarcadorTotal")->get<Text>()->content, "/ " + total);
}

INSTANTIATE_TEST_SUITE_P(Calls, CalledNumber,
                         ::testing::Values(CallCase{"numbers", 1, 0, 75},
                                           CallCase{"columnLetters", 1, 1, 75},
                                           CallCase{"letters", 3, 0, 27}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CalledNumber, TheCounterNeverTurnsEdgeOn) {
    DrawGame g;
    g.f.key(std::string(keys::SaveNumeroBolas), 1);
    ASSERT_NO_FATAL_FAILURE(g.load());
    Object* counter = g.f.find("marcador");
    ASSERT_NE(counter, nullptr);
    for (int frame = 0; frame < 60 * 20; ++frame) {
        g.f.frame();
        // Its face stays within 30 degrees of facing the way it was built.
        ASSERT_GT(dot(counter->forward(), Vec3{0, 0, 1}), 0.86f) << "frame " << frame;
    }
}

TEST(CalledNumber, AResumedGameShowsItsLastCall) {
    DrawGame g;
    g.f.key(std::string(keys::SaveNumeroBolas), 1);
    g.f.key(std::string(keys::SaveLetra), 1);
    g.f.key(keys::ContinuaNumero(33), 1);
    g.f.key(std::string(keys::ContinuaUltima), 33);
    g.f.key(std::string(keys::ContinuaNumeroBolas), 1);
    g.f.key(std::string(keys::SaveBtnContinua), 1);
    g.f.key(std::string(keys::SaveContinuar), 1);
    ASSERT_NO_FATAL_FAILURE(g.load());
    auto* panel = g.f.component<NumeroCantado>();
    ASSERT_TRUE(panel->shown());
    EXPECT_EQ(panel->texCantado->content, "N 33");
}

}  // namespace
}  // namespace tombola::test
