// A world at rest goes unstepped in every mode. A windowed game whose drum
// stood still until its world was at rest (a lone ball lying still, or a heap
// settled), its world left unstepped for a while, replays from its record in
// step with the game: the replay rests with it, tick for tick, and draws
// each ball at the tick it was drawn.

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/draw_verifier.hpp"
#include "app/frame_stepper.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/bodies/scene_physics.hpp"
#include "engine/core/animator.hpp"
#include "engine/ui/button.hpp"
#include "record/game_recorder.hpp"
#include "record_game.hpp"

namespace tombola::test {
namespace {

std::filesystem::path tempDir() {
    return std::filesystem::temp_directory_path() /
           ("tombola-rest-replay-" + std::to_string(::getpid()));
}

struct RestCase {
    const char* label;
    int balls;    // a range game 1..balls
    bool byHand;  // each spin pressed once the world has rested; else automatic play
};
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.label; }

class RestReplay : public ::testing::TestWithParam<RestCase> {};

TEST_P(RestReplay, AGameWhoseDrumCameToRestReplaysInStep) {
    const RestCase& c = GetParam();
    std::filesystem::remove_all(tempDir());
    std::filesystem::create_directories(tempDir());
    app::HeadlessGame::Options o;
    o.seed = 9;
    o.storeFile = tempDir() / "settings.db";
    o.fixedVoices = true;
    app::HeadlessGame game(o);
    storeRangeGame(game, c.balls);
    ASSERT_TRUE(game.load("juego"));
    auto* physics = game.scene().system<engine::ScenePhysics>();
    auto* bombo = game.component<Bombo>();
    ASSERT_TRUE(physics && bombo);

    // The window at 30 Hz; the touch arrives with a frame, as its events do.
    app::FrameStepper stepper;
    const char* press = nullptr;
    game.engine().setInputHook([&](engine::Engine&) {
        if (!press) return;
        if (engine::Object* b = game.find(press)) b->get<engine::Button>()->press();
        press = nullptr;
    });
    auto frame = [&] { stepper.advance(game.engine(), 1.0 / 30.0, [] {}); };
    // The drum stands still until its world has gone unstepped for two seconds.
    auto rest = [&] {
        const long from = physics->pausedSteps();
        for (int i = 0; i < 30 * 120 && physics->pausedSteps() - from < 120; ++i) frame();
        return physics->pausedSteps() - from >= 120;
    };

    for (int i = 0;
         i < 30 * 60 && !(bombo->aniBtnCanvas && bombo->aniBtnCanvas->getInteger("botones") >= 1);
         ++i)
        frame();
    ASSERT_TRUE(rest()) << "the stopped drum never came to rest";

    std::vector<int> order;
    int counted = Cuenco::cuentaBolas;
    press = c.byHand ? "btnGiraImg" : "btnAutoImg";
    for (int i = 0; i < 30 * 600 && counted < c.balls; ++i) {
        frame();
        if (Cuenco::cuentaBolas == counted) continue;
        counted = Cuenco::cuentaBolas;
        order.push_back(game.store().getInt(keys::ContinuaUltima));
        if (!c.byHand || counted >= c.balls) continue;
        // The called ball rests at the camera and the heap behind it settles.
        ASSERT_TRUE(rest()) << "the world never rested after ball " << counted;
        press = "btnGiraImg";
    }
    ASSERT_EQ(order.size(), static_cast<size_t>(c.balls));
    ASSERT_TRUE(runToGameOver(game, frame));

    const auto rec = game.recorder()->journal().load(game.recorder()->currentGame());
    ASSERT_TRUE(rec);
    const auto verdict = app::DrawVerifier::verify(*rec, record::GameRecorder::thisBuild());
    EXPECT_EQ(verdict.verdict, app::DrawVerifier::Result::Verdict::Verified) << verdict.message;
    ASSERT_EQ(verdict.balls.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(verdict.balls[i].replayed, order[i]) << "ball " << i + 1;
        // Stepped once more or once less while the game rested, the replay's
        // ball would leave the drum at another moment.
        EXPECT_EQ(verdict.balls[i].replayedTick, verdict.balls[i].recordedTick) << "ball " << i + 1;
    }
    std::filesystem::remove_all(tempDir());
}

INSTANTIATE_TEST_SUITE_P(Games, RestReplay,
                         ::testing::Values(
                             // A lone ball lies still in the stopped drum.
                             RestCase{"ALoneBallInAutomaticPlay", 1, false},
                             // A heap never lies that still, but settles; by hand the world rests
                             // again behind every called ball before the next spin.
                             RestCase{"AHeapOfFivePlayedByHand", 5, true}),
                         [](const ::testing::TestParamInfo<RestCase>& p) {
                             return std::string(p.param.label);
                         });

}  // namespace
}  // namespace tombola::test
