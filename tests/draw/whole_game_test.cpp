// Whole games with real physics: every ball of the set is drawn once, stored,
// called, and ends as a light on the board; the panel holds the last ten.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/core/animator.hpp"
#include "engine/ui/image.hpp"
#include "game/toque.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

struct GameCase {
    const char* name;
    int ballSet;                  // SaveNumeroBolas
    std::vector<int> lettersOut;  // EliminaLetra keys set to 1
    int expectedBalls;
    std::string pictureSet;
};

class WholeGame : public ::testing::TestWithParam<GameCase> {};

// Where the balls still in play are, in the drum's own frame (for a failure).
std::string ballsLeft(GameFixture& f, Bombo& bombo) {
    std::string out;
    Object* frame = f.find("soporteBombo");
    if (!bombo.lasBolas || !frame) return out;
    for (auto& b : bombo.lasBolas->children()) {
        Vec3 p = frame->inverseTransformPoint(b->position());
        out += " " + b->name() + "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
               std::to_string(p.z) + " " + b->tag() + ")";
    }
    return out;
}

TEST_P(WholeGame, EveryBallIsDrawnOnceCalledTwiceAndLit) {
    const GameCase& c = GetParam();
    GameFixture f(7);
    f.key(std::string(keys::SaveNumeroBolas), c.ballSet);
    for (int i : c.lettersOut) f.key(keys::EliminaLetra(i), 1);
    f.load("juego");
    auto* bombo = f.component<Bombo>();
    auto* cuenco = f.component<Cuenco>();
    ASSERT_TRUE(bombo && cuenco);

    std::vector<std::string> order;
    std::set<std::string> seen;
    // Ask for a spin whenever the drum stands and the last ball rests before
    // the camera (or at the very start), as a caller on the spin button would.
    for (int guard = 0; guard < c.expectedBalls + 40 && Cuenco::cuentaBolas < c.expectedBalls;
         ++guard) {
        if (!order.empty()) {
            ASSERT_TRUE(f.runUntil([&] { return cuenco->moverOn == CarrierPhase::AtCamera; }, 120))
                << "ball " << order.size();
        }
        bombo->ActivarBombo();
        int before = Cuenco::cuentaBolas;
        ASSERT_TRUE(f.runUntil([&] { return Cuenco::cuentaBolas > before; }, 180))
            << "no ball after " << before << "; left in the drum:" << ballsLeft(f, *bombo);
        ASSERT_TRUE(seen.insert(cuenco->nombreLuz).second)
            << "ball " << cuenco->nombreLuz << " counted twice";
        order.push_back(cuenco->nombreLuz);
    }
    ASSERT_EQ(Cuenco::cuentaBolas, c.expectedBalls);
    // The last ball goes to the board by itself; the game is over.
    ASSERT_TRUE(f.runUntil(
        [&] {
            return cuenco->moverOn == CarrierPhase::Idle &&
                   f.scene().countTag("luz") == c.expectedBalls;
        },
        30));
    f.frames(2);

    EXPECT_TRUE(f.find("texNewGame")->activeSelf());
    EXPECT_EQ(bombo->bomboActivo, 0);
    EXPECT_EQ(f.store().getInt(keys::ContinuaNumeroBolas), c.expectedBalls);
    Object* lights = f.find("tablePadre");
    int rings = 0;
    for (const std::string& n : order) {
        EXPECT_EQ(f.store().getInt(keys::ContinuaNumero(std::stoi(n))), 1) << n;
        Object* light = lights->findChild(n);
        ASSERT_NE(light, nullptr) << "no light for " << n;
        EXPECT_EQ(light->findChild("ImgNumero")->get<Image>()->picture, c.pictureSet + "/" + n);
        if (Object* ring = light->findChild("ImgCirculo");
            ring && !ring->pendingDestroy() && ring->activeSelf())
            ++rings;
        // Double calling: once on landing, once at rest.
        EXPECT_EQ(f.audio().playLog().countForSource("e" + n), 2u) << n;
    }
    EXPECT_EQ(rings, 1) << "only the newest light has its ring";
    EXPECT_NE(lights->findChild(order.back())->findChild("ImgCirculo"), nullptr);
    // The panel holds the last ten, oldest first.
    EXPECT_EQ(f.store().getInt(std::string(keys::diezCount)), 10);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(std::to_string(f.store().getInt(keys::GuardaNumeDiez(k))),
                  order[order.size() - 10 + static_cast<size_t>(k)]);
}

INSTANTIATE_TEST_SUITE_P(Games, WholeGame,
                         ::testing::Values(GameCase{"balls75", 1, {}, 75, "img75"},
                                           GameCase{"letters", 3, {3, 10, 26}, 24, "img75L"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tombola::test
