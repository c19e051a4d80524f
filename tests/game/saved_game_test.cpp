// The saved game and the read-back: a resumed game gets its lights, loses
// its drawn balls from the drum and refills the panel; a new game erases the
// stored draw; the read-back reads the board's numbers in ascending order.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/toque.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

void storeDraw(GameFixture& f, const std::vector<int>& drawn) {
    for (size_t i = 0; i < drawn.size(); ++i) {
        f.key(keys::ContinuaNumero(drawn[i]), 1);
        // The panel keeps the last ten in draw order, the oldest in slot 0.
        const size_t first = drawn.size() > 10 ? drawn.size() - 10 : 0;
        if (i >= first) f.key(keys::GuardaNumeDiez(static_cast<int>(i - first)), drawn[i]);
    }
    f.key(std::string(keys::diezCount), static_cast<int>(std::min<size_t>(drawn.size(), 10)));
    f.key(std::string(keys::ContinuaNumeroBolas), static_cast<int>(drawn.size()));
    f.key(std::string(keys::SaveBtnContinua), 1);
}

TEST(SavedGame, ResumeRebuildsLightsTakesBallsOutAndRefillsThePanel) {
    GameFixture f;
    f.key(std::string(keys::SaveNumeroBolas), 1);
    storeDraw(f, {7, 12, 40});
    f.key(std::string(keys::SaveContinuar), 1);
    f.load("juego");
    EXPECT_EQ(Cuenco::cuentaBolas, 3) << "the bowl takes up the stored count";
    f.simulate(1.1);
    EXPECT_EQ(f.store().getInt(std::string(keys::SaveContinuar)), 0) << "the request is taken once";
    Object* set = f.component<Bombo>()->lasBolas.get();
    for (int n : {7, 12, 40}) {
        std::string name = std::to_string(n);
        Object* light = f.find("tablePadre")->findChild(name);
        ASSERT_NE(light, nullptr) << name;
        EXPECT_FALSE(light->findChild("ImgCirculo")->activeSelf()) << "rebuilt lights have no ring";
        EXPECT_EQ(light->findChild("ImgNumero")->get<Image>()->picture, "img75/" + name);
        Vec3 cell = f.find("0" + name)->position();
        EXPECT_NEAR(distance(light->position(), cell), 0.0f, 1e-3);
        EXPECT_EQ(set->findChild(name), nullptr) << "ball " << name << " still in the drum";
    }
    EXPECT_EQ(set->childCount(), 72u);
    for (int k = 0; k < 3; ++k) {
        auto* img = f.find("diezUltimaImg" + std::to_string(k))->get<Image>();
        EXPECT_EQ(img->picture,
                  "img75/" + std::to_string(std::vector<int>{7, 12, 40}[static_cast<size_t>(k)]));
    }
    EXPECT_EQ(f.find("diezUltimaImg3")->get<Image>()->picture, "");
}

TEST(SavedGame, ABallLeftRestingBeforeTheCameraGoesIntoThePanelOnResume) {
    // Closed while ball 40 rested before the camera: counted, stored and
    // last, but it never reached the panel on its way to the board.
    for (int slots : {3, 10, 12}) {
        GameFixture f;
        f.key(std::string(keys::SaveNumeroBolas), 1);
        std::vector<int> drawn;
        for (int n = 1; n < slots; ++n) drawn.push_back(n * 2);
        storeDraw(f, drawn);
        f.key(keys::ContinuaNumero(40), 1);
        f.key(std::string(keys::ContinuaUltima), 40);
        f.key(std::string(keys::ContinuaNumeroBolas), static_cast<int>(drawn.size()) + 1);
        f.key(std::string(keys::SaveContinuar), 1);
        f.load("juego");
        f.simulate(1.1);
        const int last = static_cast<int>(std::min<size_t>(drawn.size(), 9));
        EXPECT_EQ(f.store().getInt(keys::GuardaNumeDiez(last)), 40) << slots;
        EXPECT_EQ(f.store().getInt(std::string(keys::diezCount)), last + 1) << slots;
        auto* img = f.find("diezUltimaImg" + std::to_string(last))->get<Image>();
        EXPECT_EQ(img->picture, "img75/40") << slots;
    }
}

TEST(SavedGame, ANewGameLeavesTheStoredDrawToItsFirstBall) {
    GameFixture f;
    f.key(std::string(keys::SaveNumeroBolas), 1);
    storeDraw(f, {3, 50, 100});
    f.load("juego");
    f.simulate(1.1);
    for (int n : {3, 50, 100}) EXPECT_EQ(f.store().getInt(keys::ContinuaNumero(n)), 1) << n;
    EXPECT_EQ(f.store().getInt(std::string(keys::SaveBtnContinua)), 1) << "still resumable";
    EXPECT_EQ(f.scene().countTag("luz"), 0);
    EXPECT_EQ(f.find("diezUltimaImg0")->get<Image>()->picture, "")
        << "the new game's panel is empty";
}

// What hides the numbers out of play: for each cell, whether it is shown
// and whether its own cover is still on it, then the covers of the board's
// lower rows and its hundred row.
std::string boardCovers(GameFixture& f) {
    std::string out;
    Object* cells = f.find("tableroBolas");
    for (int n = 1; n <= 100; ++n) {
        Object* cell = cells->findChild("0" + std::to_string(n));
        const bool shown = cell && cell->activeInHierarchy();
        const bool covered = shown && cell->childCount() > 0 && cell->child(0)->activeInHierarchy();
        out += !shown ? '-' : (covered ? '#' : '.');
    }
    out += f.find("tapaTablero")->activeInHierarchy() ? " tapaTablero" : " -";
    out += f.find("tablero100")->activeInHierarchy() ? " tablero100" : " -";
    return out;
}

class ResumedCovers : public ::testing::TestWithParam<int> {};

// A 75-ball game resumed (or played again) starts with the maximum of 75 the
// first game stored, where a new one starts from the menu's 0: the board must
// look the same either way.
TEST_P(ResumedCovers, AResumed75BallGameCoversTheBoardAsANewOneDoes) {
    const int parity = GetParam();
    GameFixture fresh;
    fresh.key(std::string(keys::SaveNumeroBolas), 1);
    fresh.key(std::string(keys::SaveBolaSelec), 0);
    fresh.key(std::string(keys::SaveParImpar), parity);
    fresh.load("juego");
    fresh.simulate(1.1);
    const std::string freshCovers = boardCovers(fresh);
    EXPECT_NE(freshCovers.find(" tapaTablero"), std::string::npos) << freshCovers;

    // The menu's resume restores the choice the first ball stored with the draw.
    GameFixture resumed;
    resumed.key(std::string(keys::SaveNumeroBolas), 1);
    resumed.key(std::string(keys::SaveBolaSelec), 75);
    resumed.key(std::string(keys::SaveBolaSelecMin), 0);
    resumed.key(std::string(keys::SaveParImpar), parity);
    storeDraw(resumed, {8, 22, 64});
    resumed.key(std::string(keys::SaveContinuar), 1);
    resumed.load("juego");
    resumed.simulate(1.1);
    ASSERT_EQ(resumed.scene().countTag("luz"), 3) << "the stored draw was rebuilt";
    EXPECT_EQ(boardCovers(resumed), freshCovers);
}

INSTANTIATE_TEST_SUITE_P(SavedGame, ResumedCovers, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(p.param == 0 ? "everyBall"
                                                             : (p.param == 1 ? "even" : "odd"));
                         });

struct ReadBackCase {
    const char* name;
    std::vector<int> drawn;
    bool reads;
};

class ReadBack : public ::testing::TestWithParam<ReadBackCase> {};

TEST_P(ReadBack, ReadsTheBoardInAscendingOrderAtNormalSpeed) {
    const ReadBackCase& c = GetParam();
    GameFixture f;
    f.key(std::string(keys::SaveNumeroBolas), 1);
    storeDraw(f, c.drawn);
    f.key(std::string(keys::SaveContinuar), 1);
    f.load("juego");
    f.simulate(1.2);
    ASSERT_EQ(f.scene().countTag("luz"), static_cast<int>(c.drawn.size()));
    EXPECT_EQ(f.engine().timeScale(), 2.0f);
    f.audio().playLog().clear();
    f.component<Toque>()->Menu();
    ASSERT_TRUE(f.find("btnCanta")->get<Button>()->press());
    f.simulate(1.1);
    if (!c.reads) {
        EXPECT_EQ(f.store().getInt(std::string(keys::SaveAudioCanta)), 0);
        EXPECT_EQ(f.audio().playLog().countForSource("btnCanta"), 0u);
        return;
    }
    EXPECT_EQ(f.store().getInt(std::string(keys::SaveAudioCanta)), 1);
    EXPECT_EQ(f.engine().timeScale(), 1.0f) << "the read-back holds normal speed";
    EXPECT_EQ(f.component<Toque>()->btnOn, 0);
    f.component<Toque>()->BotonGirar();
    EXPECT_EQ(f.component<Toque>()->btnOn, 0) << "no spin during a read-back";
    ASSERT_TRUE(
        f.runUntil([&] { return f.store().getInt(std::string(keys::SaveAudioCanta)) == 0; }, 60));
    EXPECT_EQ(f.engine().timeScale(), 2.0f) << "the drum speed is back";
    std::vector<int> sorted = c.drawn;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> expected, heard;
    for (int n : sorted) expected.push_back("en/" + std::to_string(n));
    for (const auto& rec : f.audio().playLog().records())
        if (rec.source == "btnCanta") heard.push_back(rec.clip);
    EXPECT_EQ(heard, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ReadBack,
    ::testing::Values(ReadBackCase{"fourLightsReadNothing", {42, 7, 15, 60}, false},
                      ReadBackCase{"fiveLights", {42, 7, 15, 60, 3}, true},
                      ReadBackCase{
                          "twelveLights", {42, 7, 15, 60, 3, 75, 1, 33, 58, 21, 9, 64}, true}),
    [](const auto& p) { return std::string(p.param.name); });

// Counts read from the store stay in their range, so a damaged or edited
// store at the integer limits cannot overflow the counter or the countdown.
TEST(SavedGame, StoredCountsAtTheIntegerLimitsAreReadWithinTheirRange) {
    for (int stored : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(stored);
        GameFixture f;
        f.key(std::string(keys::SaveNumeroBolas), 1);
        f.key(std::string(keys::ContinuaNumeroBolas), stored);
        f.key(std::string(keys::numeroVueltas), stored);
        f.key(std::string(keys::SaveContinuar), 1);
        f.load("juego");
        EXPECT_GE(Cuenco::cuentaBolas, 0);
        EXPECT_LE(Cuenco::cuentaBolas, 100);
        auto* toque = f.component<Toque>();
        ASSERT_NE(toque, nullptr);
        EXPECT_GE(toque->numeroVuelta, 1);
        EXPECT_LE(toque->numeroVuelta, 5);
        for (int i = 0; i < 7; ++i) toque->NumeroDeVueltas();
        EXPECT_GE(toque->numeroVuelta, 0);
        EXPECT_LE(toque->numeroVuelta, 5);
    }
}

}  // namespace
}  // namespace tombola::test
