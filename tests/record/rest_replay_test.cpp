// A world at rest goes unstepped in every mode. A windowed game whose drum
// stood still until every body in it lay at rest, its world left unstepped
// for a while, replays from its record in step with the game: the replay
// rests with it, tick for tick, and draws each ball at the tick it was drawn.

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

// A lone ball comes to rest in the stopped drum; a heap of two or more keeps
// trading nudges, and a called ball on show keeps its world awake.
constexpr int kBalls = 1;

std::filesystem::path tempDir() {
    return std::filesystem::temp_directory_path() /
           ("tombola-rest-replay-" + std::to_string(::getpid()));
}

TEST(RestReplay, AGameWhoseDrumCameWhollyToRestReplaysInStep) {
    std::filesystem::remove_all(tempDir());
    std::filesystem::create_directories(tempDir());
    app::HeadlessGame::Options o;
    o.seed = 9;
    o.storeFile = tempDir() / "settings.db";
    o.fixedVoices = true;
    app::HeadlessGame game(o);
    storeRangeGame(game, kBalls);
    ASSERT_TRUE(game.load("juego"));
    auto* physics = game.scene().system<engine::ScenePhysics>();
    auto* bombo = game.component<Bombo>();
    ASSERT_TRUE(physics && bombo);

    // The window at 30 Hz; the touch arrives with a frame, as its events do.
    app::FrameStepper stepper;
    bool press = false;
    game.engine().setInputHook([&](engine::Engine&) {
        if (!press) return;
        press = false;
        if (engine::Object* b = game.find("btnAutoImg")) b->get<engine::Button>()->press();
    });
    auto frame = [&] { stepper.advance(game.engine(), 1.0 / 30.0, [] {}); };

    for (int i = 0;
         i < 30 * 60 && !(bombo->aniBtnCanvas && bombo->aniBtnCanvas->getInteger("botones") >= 1);
         ++i)
        frame();
    // The drum stands closed and still until its world has gone unstepped for two seconds.
    for (int i = 0; i < 30 * 120 && physics->pausedSteps() < 120; ++i) frame();
    ASSERT_GE(physics->pausedSteps(), 120) << "the stopped drum never came to rest";

    press = true;
    std::vector<int> order;
    int counted = Cuenco::cuentaBolas;
    for (int i = 0; i < 30 * 600 && counted < kBalls; ++i) {
        frame();
        if (Cuenco::cuentaBolas != counted) {
            counted = Cuenco::cuentaBolas;
            order.push_back(game.store().getInt(keys::ContinuaUltima));
        }
    }
    ASSERT_EQ(order.size(), static_cast<size_t>(kBalls));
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

}  // namespace
}  // namespace tombola::test
