// The one composition root: every way of running the game gets the same
// engine wiring, and only the devices differ.
#include "app/game_root.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/headless_game.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/script/scenario_runner.hpp"
#include "engine/ui/text.hpp"

namespace tombola::app {
namespace {

using Mode = GameRoot::Mode;

struct ModeCase {
    const char* label;
    Mode mode;
    bool fast;
    bool soundCard, visuals;
};

class SetupForMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SetupForMode, DevicesFollowTheMode) {
    const ModeCase& c = GetParam();
    CliOptions o;
    o.fast = c.fast;
    o.seed = 7;
    if (c.mode == Mode::Headless) o.script = "game.txt";
    const GameRoot::Setup s = GameRoot::Setup::forApp(o, c.mode);
    EXPECT_EQ(s.mode, c.mode);
    EXPECT_EQ(s.soundCard, c.soundCard);
    EXPECT_EQ(s.visuals, c.visuals);
    EXPECT_TRUE(s.seeded);
    EXPECT_EQ(s.seed, 7u);
    EXPECT_TRUE(s.services.readSettings);
    EXPECT_TRUE(s.record);
    // Scripts record the links they would open; the app opens them.
    EXPECT_EQ(s.services.links, c.mode == Mode::Headless ? engine::UrlOpener::Mode::Headless
                                                         : engine::UrlOpener::Mode::Desktop);
}

INSTANTIATE_TEST_SUITE_P(Modes, SetupForMode,
                         ::testing::Values(ModeCase{"window", Mode::Window, false, true, true},
                                           ModeCase{"web", Mode::Web, false, true, true},
                                           ModeCase{"terminal", Mode::Terminal, false, true, false},
                                           ModeCase{"terminalFast", Mode::Terminal, true, false,
                                                    false},
                                           ModeCase{"script", Mode::Headless, false, false, false}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(GameRoot, AnUnseededRunDrawsItsSeed) {
    const GameRoot::Setup s = GameRoot::Setup::forApp(CliOptions{}, Mode::Headless);
    EXPECT_FALSE(s.seeded);
}

// A test's engine carries every service the app's does, with nothing that
// reaches out: the null sound device and links recorded, never opened.
TEST(GameRoot, ATestGetsTheAppsServices) {
    GameRoot root(GameRoot::Setup::forTest(3));
    engine::Engine& eng = root.engine();
    EXPECT_EQ(eng.audio(), &root.audio());
    ASSERT_NE(root.nullAudio(), nullptr);
    EXPECT_NE(eng.voices(), nullptr);
    EXPECT_NE(eng.adverts(), nullptr);
    ASSERT_NE(eng.config(), nullptr);
    EXPECT_EQ(eng.config()->network.connectionTestUrl, "http://127.0.0.1:9/");
    ASSERT_NE(eng.urlOpener(), nullptr);
    EXPECT_EQ(eng.http(), nullptr);
    ASSERT_NE(root.recorder(), nullptr);
    EXPECT_TRUE(eng.loadSceneNow("juego"));
    eng.frame(1.0 / 60.0);
    EXPECT_EQ(eng.scene()->name(), "juego");
}

// The script runner's wiring reads the settings file it is given and keeps
// its settings in the store file it is given, as the windowed app does.
TEST(GameRoot, TheHeadlessAppReadsItsSettingsAndStore) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tombola-root-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream(dir / "tombola.toml")
            << "[network]\nconnection_test_url = \"http://127.0.0.1:1/\"\n";
    }
    CliOptions o;
    o.script = "game.txt";
    o.seed = 5;
    o.config = (dir / "tombola.toml").string();
    o.store = (dir / "settings.db").string();
    o.voices = (dir / "no-pack").string();
    {
        GameRoot root(GameRoot::Setup::forApp(o, Mode::Headless));
        engine::Engine& eng = root.engine();
        ASSERT_NE(eng.config(), nullptr);
        EXPECT_EQ(eng.config()->network.connectionTestUrl, "http://127.0.0.1:1/");
        EXPECT_NE(eng.http(), nullptr);
        ASSERT_NE(root.nullAudio(), nullptr);
        root.store().setInt("numeroVueltas", 3);
        root.store().commitPending();
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.db"));
    {
        GameRoot again(GameRoot::Setup::forApp(o, Mode::Headless));
        EXPECT_EQ(again.store().getInt("numeroVueltas"), 3);
    }
    std::filesystem::remove_all(dir);
}

// The headless game of the tests and benchmarks is the same root.
TEST(GameRoot, TheHeadlessGameIsTheRoot) {
    HeadlessGame game(HeadlessGame::Options::seeded(2));
    EXPECT_NE(game.engine().voices(), nullptr);
    EXPECT_EQ(game.engine().adverts(), &game.adverts());
    EXPECT_EQ(game.engine().config(), &game.config());
    EXPECT_EQ(game.engine().urlOpener(), &game.links());
    EXPECT_NE(game.recorder(), nullptr);
    game.useHttp();
    EXPECT_EQ(game.engine().http(), &game.http());
}

// A run given no --seed draws its games' seeds from the OS, unless a script
// seeds it: then its games are the same on every run, as a scenario that
// takes its pictures or checks a draw needs.
TEST(GameRoot, AScriptsSeedMakesItsGamesTheSameOnEveryRun) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tombola-seed-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto drawCode = [&](const std::string& script, int run) {
        CliOptions o;  // no --seed
        o.store = (dir / ("settings" + std::to_string(run) + ".db")).string();
        o.voices = (dir / "no-pack").string();
        GameRoot root(GameRoot::Setup::forApp(o, Mode::Headless));
        engine::ScenarioRunner runner(root.engine(), 1.0 / 60);
        std::istringstream in(script);
        EXPECT_EQ(runner.run(in, "seed-test"), 0);
        const engine::Object* label = root.engine().scene()->find("texCompromiso");
        return label ? label->get<engine::Text>()->content : std::string();
    };
    const std::string seeded = "seed 5\nkey SaveNumeroBolas = 1\nload juego\nwait 1\n";
    const std::string first = drawCode(seeded, 1);
    ASSERT_NE(first.find("Draw code "), std::string::npos) << first;
    EXPECT_EQ(drawCode(seeded, 2), first);
    EXPECT_NE(drawCode("seed 6\nkey SaveNumeroBolas = 1\nload juego\nwait 1\n", 3), first);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tombola::app
