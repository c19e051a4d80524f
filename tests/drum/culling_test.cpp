// The culling of a fresh ball set by range and parity: which balls stay,
// which board cells lose their cover, and the counts stored for the bowl.

#include <functional>
#include <optional>

#include "juego_fixture.hpp"

namespace tombola::test {
namespace {

struct CullCase {
    const char* label;
    int numeroBolas, max, min, parity, color;
    int balls;                           // balls left in the set
    std::function<bool(int)> inPlay;     // which numbers stay
    std::function<bool(int)> uncovered;  // which cells 1..100 lose their cover
    std::optional<int> rango, parImpar;  // stored counts, where the routine writes them
};

void PrintTo(const CullCase& c, std::ostream* os) { *os << c.label; }

bool even(int n) { return n % 2 == 0; }
bool odd(int n) { return n % 2 != 0; }
bool between(int n, int lo, int hi) { return n >= lo && n <= hi; }

class Culling : public JuegoFixture, public ::testing::WithParamInterface<CullCase> {};

TEST_P(Culling, KeepsTheBallsInPlayAndUncoversTheirCells) {
    const CullCase& c = GetParam();
    setInt(keys::SaveNumeroBolas, c.numeroBolas);
    setInt(keys::SaveBolaSelec, c.max);
    setInt(keys::SaveBolaSelecMin, c.min);
    setInt(keys::SaveParImpar, c.parity);
    setInt(keys::BolaColor, c.color);
    // Counts of an earlier game, which the routines must overwrite.
    setInt(keys::BolasRango, 99);
    setInt(keys::BolasParImpar, 99);
    load();
    simulate(0.15);  // the parity culling of a menu game waits 0.1 s

    EXPECT_EQ(ballCount(), c.balls);
    for (int n = 1; n <= 100; ++n) {
        EXPECT_EQ(ball(n) != nullptr, c.inPlay(n)) << "ball " << n;
        EXPECT_EQ(!covered(n), c.uncovered(n)) << "cell " << n;
    }
    if (c.rango) {
        EXPECT_EQ(getInt(keys::BolasRango), *c.rango);
    }
    if (c.parImpar) {
        EXPECT_EQ(getInt(keys::BolasParImpar), *c.parImpar);
    }
}

// In a menu game without parity the cell loop stops before the last cell, so
// cell 100 keeps its cover there (its board part is hidden anyway).
INSTANTIATE_TEST_SUITE_P(
    Drum, Culling,
    ::testing::Values(
        CullCase{"menu75All", 1, 0, 0, 0, 0, 75, [](int n) { return n <= 75; },
                 [](int n) { return n <= 75 || between(n, 91, 99); }, 0, 0},
        CullCase{"menu75Even", 1, 0, 0, 1, 0, 37, [](int n) { return n <= 75 && even(n); },
                 [](int n) { return (n <= 75 && even(n)) || n >= 91; }, std::nullopt, 37},
        CullCase{"menu75Odd", 1, 0, 0, 2, 0, 38, [](int n) { return n <= 75 && odd(n); },
                 [](int n) { return (n <= 75 && odd(n)) || n >= 91; }, std::nullopt, 38},
        CullCase{"menu90Odd", 2, 0, 0, 2, 1, 45, [](int n) { return n <= 90 && odd(n); },
                 [](int n) { return (n <= 90 && odd(n)) || n >= 91; }, std::nullopt, 45},
        CullCase{"range10to20", 0, 20, 10, 0, 1, 11, [](int n) { return between(n, 10, 20); },
                 [](int n) { return between(n, 10, 20) || n >= 91; }, 11, 0},
        CullCase{"range10to20Odd", 0, 20, 10, 2, 1, 5,
                 [](int n) { return between(n, 10, 20) && odd(n); },
                 [](int n) { return (between(n, 10, 20) && odd(n)) || n >= 91; }, 5, 0},
        CullCase{"range10to89Even", 0, 89, 10, 1, 0, 40,
                 [](int n) { return between(n, 10, 89) && even(n); },
                 [](int n) { return (between(n, 10, 89) && even(n)) || n >= 91; }, 40, 0},
        CullCase{"range1to100", 0, 100, 1, 0, 0, 100, [](int) { return true; },
                 [](int) { return true; }, 100, 0},
        CullCase{"range50to95", 0, 95, 50, 0, 0, 46, [](int n) { return between(n, 50, 95); },
                 [](int n) { return n >= 50; }, 46, 0}),
    ByLabel{});

class ParityCulling : public JuegoFixture {};

TEST_F(ParityCulling, OfAMenuGameWaitsATenthOfASecond) {
    setInt(keys::SaveNumeroBolas, 1);
    setInt(keys::SaveParImpar, 1);
    load();
    EXPECT_EQ(ballCount(), 75);
    EXPECT_TRUE(covered(2));
    simulate(0.05);
    EXPECT_EQ(ballCount(), 75);
    simulate(0.1);
    EXPECT_EQ(ballCount(), 37);
    EXPECT_FALSE(covered(2));
    EXPECT_TRUE(covered(3));
    EXPECT_EQ(getInt(keys::BolasParImpar), 37);
}

}  // namespace
}  // namespace tombola::test
