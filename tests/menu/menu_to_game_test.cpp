// From the start menu to the game, through the advert turn, as a caller
// does it with the menu's buttons.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "drum/bombo.hpp"
#include "engine/ui/button.hpp"
#include "game/toque.hpp"
#include "menu/menu_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

struct GameStartCase {
    const char* name;
    // An ASSERT that fails in here returns from the callback alone, so the test still goes on to
    // wait for the game.
    std::function<void(MenuFixture&)> choose;  // first press and, after the advert, the start
    // The BallSet code expected under SaveNumeroBolas, not a count of balls.
    int numeroBolas;
    size_t balls;  // balls in the drum once the set is culled
};
void PrintTo(const GameStartCase& c, std::ostream* os) { *os << c.name; }

// Empty, as the cases differ only in their data; each test builds its own MenuFixture.
class MenuToGame : public ::testing::TestWithParam<GameStartCase> {};

// Follows a choice from the menu's buttons through the scene change to the drum. The stored set is
// checked first and the balls themselves afterwards, so a failure tells a wrong choice from a
// wrong culling.
TEST_P(MenuToGame, LoadsTheGameWithTheChoice) {
    const GameStartCase& c = GetParam();
    MenuFixture f(3);
    f.openMenu();
    c.choose(f);
    // Loading is waited for, not assumed: frames run until the scene's name changes, and the test
    // stops here if it has not within the limit.
    ASSERT_TRUE(f.runUntil([&] { return f.scene().name() == "juego"; }, 6.0));
    EXPECT_EQ(f.get(keys::SaveNumeroBolas), c.numeroBolas);
    auto* bombo = f.component<Bombo>();
    ASSERT_NE(bombo, nullptr);
    // The culling of a range or a parity runs 0.1 s into the game.
    f.simulate(0.5);
    ASSERT_TRUE(bombo->lasBolas);
    EXPECT_EQ(bombo->lasBolas->childCount(), c.balls);
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuToGame,
                         ::testing::Values(GameStartCase{"ninety_balls",
                                                         [](MenuFixture& f) {
                                                             // The first press leads to the advert turn; the same
                                                             // button pressed again after it starts the game.
                                                             ASSERT_TRUE(f.press("btn90"));
                                                             ASSERT_TRUE(f.passAdvertTurn());
                                                             ASSERT_TRUE(f.press("btn90"));
                                                         },
                                                         code(BallSet::Balls90), 90},
                                           GameStartCase{"seventy_five_even",
                                                         [](MenuFixture& f) {
                                                             ASSERT_TRUE(f.press("btn75"));
                                                             ASSERT_TRUE(f.passAdvertTurn());
                                                             // The second press differs from the first and
                                                             // narrows the set to even balls: 2, 4 and so on up
                                                             // to 74, which makes 37.
                                                             ASSERT_TRUE(f.press("btnPares75"));
                                                         },
                                                         code(BallSet::Balls75), 37},
                                           GameStartCase{"range_10_to_20",
                                                         [](MenuFixture& f) {
                                                             ASSERT_TRUE(f.press("btnLoteria"));
                                                             ASSERT_TRUE(f.press("btnCienBolas"));
                                                             // Picks the field that the next digits go to, so
                                                             // each limit needs its own press before typing.
                                                             ASSERT_TRUE(f.press("btnDesde"));
                                                             f.type(10);
                                                             ASSERT_TRUE(f.press("btnHasta"));
                                                             f.type(20);
                                                             // Pressed once for the advert turn and again to
                                                             // start. Both ends of the range count: 10 to 20 is
                                                             // 11 balls.
                                                             ASSERT_TRUE(f.press("btnEmpezar"));
                                                             ASSERT_TRUE(f.passAdvertTurn());
                                                             ASSERT_TRUE(f.press("btnEmpezar"));
                                                         },
                                                         code(BallSet::Range), 11}),
                         [](const auto& p) { return std::string(p.param.name); });

// Goes the whole way, menu to game and back, because the state checked at the end, the advert gate
// and the repeat button, depends on a game having been started.
TEST(MenuToGame, TheGamesRestartSignReturnsToTheMenu) {
    MenuFixture f;
    f.openMenu();
    ASSERT_TRUE(f.press("btn75"));
    ASSERT_TRUE(f.passAdvertTurn());
    ASSERT_TRUE(f.press("btn75"));
    ASSERT_TRUE(f.runUntil([&] { return f.scene().name() == "juego"; }, 6.0));
    // The sign's "menu" answer.
    f.component<Toque>()->OcultarReinicio();
    ASSERT_TRUE(f.runUntil([&] { return f.scene().name() == "inicio"; }, 2.0));
    // One frame for the reloaded menu's components to start before their results are read.
    f.frames(1);
    // The gate stood at TurnOver when the game was started; back in the menu it must be Idle
    // again.
    EXPECT_EQ(f.get(keys::Publicidad), code(AdvertGate::Idle));
    EXPECT_TRUE(f.find("btnRepite")->get<Button>()->interactable)
        << "the last game can be repeated";
}

}  // namespace
}  // namespace tombola::test
