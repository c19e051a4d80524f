// Real physics draws a ball: the drum turns its full set, stops, and one ball
// rolls through the chute into the exit and out past the gate.

#include <cmath>

#include "juego_fixture.hpp"

namespace tombola::test {
namespace {

struct DrawCase {
    const char* label;
    int numeroBolas;
    int parity;
    int inSet;  // balls the drum turns
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.label; }

class RealDraw : public JuegoFixture, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(RealDraw, OneBallEntersTheExitAndLeavesThroughTheGate) {
    const DrawCase& c = GetParam();
    setInt(keys::SaveNumeroBolas, c.numeroBolas);
    setInt(keys::SaveParImpar, c.parity);
    load();
    // The caller spins once the start sequence has brought the buttons in.
    ASSERT_TRUE(runUntil([&] { return bombo().aniBtnCanvas->getInteger("botones") == 1; }, 8.0));
    ASSERT_EQ(ballCount(), c.inSet);
    const float rest = gateZ();

    bombo().ActivarBombo();
    ASSERT_TRUE(runUntil([&] { return bombo().bolaDentro == 1; }, 60.0))
        << "no ball entered the exit";
    const std::string drawn = bombo().ultimaBola;
    engine::Object* b = ball(std::stoi(drawn));
    ASSERT_NE(b, nullptr) << drawn << " is not a ball of the set";
    EXPECT_EQ(b->tag(), "bola");
    if (c.parity != 0) {
        EXPECT_EQ(std::stoi(drawn) % 2, c.parity == 1 ? 0 : 1) << drawn;
    }
    EXPECT_EQ(toque().btnOn, 1);

    ASSERT_TRUE(runUntil([&] { return toque().btnOn == 0; }, 20.0))
        << "the ball never left the exit";
    EXPECT_EQ(bombo().bolaNoSale, 0);
    EXPECT_FALSE(exitArmed());
    simulate(1.0);
    EXPECT_NEAR(gateZ(), rest, 1e-3);
    EXPECT_FALSE(turning());
    // Out of the drum, down the chute.
    engine::Vec3 local = get("soporteBombo").inverseTransformPoint(b->position());
    EXPECT_LT(local.y,
              get("soporteBombo").inverseTransformPoint(get("toberaCollider").position()).y);
    // The turning drum was heard: balls knocked against it.
    size_t knocks = 0;
    for (auto& ball : bombo().lasBolas->children()) knocks += plays(ball->name());
    EXPECT_GT(knocks, 0u);
}

INSTANTIATE_TEST_SUITE_P(Drum, RealDraw,
                         ::testing::Values(DrawCase{"menu75", 1, 0, 75},
                                           DrawCase{"menu90Even", 2, 1, 45}),
                         ByLabel{});

// A slow phone (a few frames a second) or a fast drum (speed 10) puts several
// physics steps into one drawn frame. Each spin still draws its ball: the
// chute closes behind a ball in the exit before it can bounce back up out
// of the exit sensor, which would count it gone and leave it shut in the
// chamber with the spin button dark. The seeds are games where that
// happened when a frame's steps all ran before the game could answer.
struct LongFrameCase {
    const char* label;
    double frame;  // real seconds
    float speed;   // drum speed (time scale)
    uint64_t seed;
};
void PrintTo(const LongFrameCase& c, std::ostream* os) { *os << c.label; }

class LongFrameDraw : public JuegoFixture, public ::testing::WithParamInterface<LongFrameCase> {};

TEST_P(LongFrameDraw, EverySpinDrawsItsBall) {
    const LongFrameCase& c = GetParam();
    eng().rng().reseed(c.seed);
    setInt(keys::SaveNumeroBolas, 1);
    setInt(keys::timeScalaIni, 1);
    store().setFloat(keys::SaveVelocidad, c.speed);
    setFrameLength(c.frame);
    load();
    ASSERT_TRUE(runUntil([&] { return bombo().aniBtnCanvas->getInteger("botones") == 1; }, 20.0));
    toque().BotonGirar();
    ASSERT_EQ(toque().btnOn, 1) << "the spin was taken";
    ASSERT_TRUE(runUntil([&] { return cuenco().cuentaBolas == 1; }, 90.0))
        << "no ball reached the bowl; the exit saw "
        << (bombo().bolaDentro ? bombo().ultimaBola : "none");
    EXPECT_EQ(getInt(keys::ContinuaNumeroBolas), 1);
}

INSTANTIATE_TEST_SUITE_P(Drum, LongFrameDraw,
                         ::testing::Values(LongFrameCase{"phone10fps_seed14", 0.1, 2.0f, 14},
                                           LongFrameCase{"phone10fps_seed16", 0.1, 2.0f, 16},
                                           LongFrameCase{"phone10fps_seed22", 0.1, 2.0f, 22},
                                           LongFrameCase{"phone10fps_seed34", 0.1, 2.0f, 34},
                                           LongFrameCase{"phone5fps_seed5", 0.2, 2.0f, 5},
                                           LongFrameCase{"phone5fps_seed13", 0.2, 2.0f, 13},
                                           LongFrameCase{"phone5fps_seed21", 0.2, 2.0f, 21},
                                           LongFrameCase{"phone5fps_seed23", 0.2, 2.0f, 23},
                                           LongFrameCase{"speed10_seed6", 1.0 / 60.0, 10.0f, 6},
                                           LongFrameCase{"speed10_seed10", 1.0 / 60.0, 10.0f, 10},
                                           LongFrameCase{"speed10_seed33", 1.0 / 60.0, 10.0f, 33}),
                         ByLabel{});

}  // namespace
}  // namespace tombola::test
