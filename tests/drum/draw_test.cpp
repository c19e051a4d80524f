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
    ASSERT_TRUE(runUntil([&] { return bombo().bolaDentro == 1; }, 60.0)) << "no ball entered the exit";
    const std::string drawn = bombo().ultimaBola;
    engine::Object* b = ball(std::stoi(drawn));
    ASSERT_NE(b, nullptr) << drawn << " is not a ball of the set";
    EXPECT_EQ(b->tag(), "bola");
    if (c.parity != 0) {
        EXPECT_EQ(std::stoi(drawn) % 2, c.parity == 1 ? 0 : 1) << drawn;
    }
    EXPECT_EQ(toque().btnOn, 1);

    ASSERT_TRUE(runUntil([&] { return toque().btnOn == 0; }, 20.0)) << "the ball never left the exit";
    EXPECT_EQ(bombo().bolaNoSale, 0);
    EXPECT_FALSE(exitArmed());
    simulate(1.0);
    EXPECT_NEAR(gateZ(), rest, 1e-3);
    EXPECT_FALSE(turning());
    // Out of the drum, down the chute.
    engine::Vec3 local = get("soporteBombo").inverseTransformPoint(b->position());
    EXPECT_LT(local.y, get("soporteBombo").inverseTransformPoint(get("toberaCollider").position()).y);
    // The turning drum was heard: balls knocked against it.
    size_t knocks = 0;
    for (auto& ball : bombo().lasBolas->children()) knocks += plays(ball->name());
    EXPECT_GT(knocks, 0u);
}

INSTANTIATE_TEST_SUITE_P(Drum, RealDraw,
                         ::testing::Values(DrawCase{"menu75", 1, 0, 75}, DrawCase{"menu90Even", 2, 1, 45}),
                         ByLabel{});

}  // namespace
}  // namespace tombola::test
