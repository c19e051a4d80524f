// The window's fixed step: whatever the display's frame rate, the game runs
// the same ticks, so the same seed and inputs draw the same game, and every
// game's record replays headless to the same balls.

#include <gtest/gtest.h>

#include <random>

#include "app/draw_verifier.hpp"
#include "app/frame_stepper.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "engine/ui/button.hpp"
#include "record/game_recorder.hpp"
#include "record_game.hpp"

namespace tombola::test {
namespace {

constexpr int kBalls = 6;

struct Played {
    std::vector<int> order;
    std::optional<record::GameRecord> rec;
};

// Plays a range game through the window's frame stepper with frame times from
// `frameTime`. Automatic play is pressed as a touch is: it arrives while
// `pressAfter` ticks have run, and the window takes it with the next frame,
// at that frame's first tick.
Played playAt(const std::filesystem::path& dir, const std::function<double()>& frameTime,
              int pressAfter) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    app::HeadlessGame::Options o;
    o.seed = 42;
    o.storeFile = dir / "settings.db";
    o.fixedVoices = true;
    app::HeadlessGame game(o);
    storeRangeGame(game, kBalls);
    Played run;
    if (!game.load("juego")) return run;
    app::FrameStepper stepper;
    double wall = 0;
    int ticks = 0;
    bool pending = false, pressed = false;
    // Input arrives with the frame, as the window's events do.
    game.engine().setInputHook([&](engine::Engine&) {
        if (!pending) return;
        pending = false;
        if (engine::Object* b = game.find("btnAutoImg")) b->get<engine::Button>()->press();
    });
    int counted = Cuenco::cuentaBolas;
    while (counted < kBalls && wall < 3600) {
        const double dt = frameTime();
        wall += dt;
        if (!pressed && ticks >= pressAfter) pending = pressed = true;
        ticks += stepper.advance(game.engine(), dt, [] {});
        if (Cuenco::cuentaBolas != counted) {
            counted = Cuenco::cuentaBolas;
            run.order.push_back(game.store().getInt(keys::ContinuaUltima));
        }
    }
    runToGameOver(game, [&] { stepper.advance(game.engine(), frameTime(), [] {}); });
    run.rec = game.recorder()->journal().load(game.recorder()->currentGame());
    return run;
}

std::filesystem::path tempDir(const char* name) {
    return std::filesystem::temp_directory_path() /
           ("tombola-framerate-" + std::to_string(::getpid())) / name;
}

TEST(FrameRate, ThirtyAndHundredFortyFourHertzDrawTheSameGame) {
    // The same touch: after 720 ticks (12 s), taken at the next tick.
    const Played slow = playAt(
        tempDir("30"), [] { return 1.0 / 30.0; }, 720);
    const Played fast = playAt(
        tempDir("144"), [] { return 1.0 / 144.0; }, 720);
    ASSERT_EQ(slow.order.size(), static_cast<size_t>(kBalls));
    EXPECT_EQ(slow.order, fast.order);
    ASSERT_TRUE(slow.rec && fast.rec);
    ASSERT_EQ(slow.rec->inputs.size(), fast.rec->inputs.size());
    for (size_t i = 0; i < slow.rec->inputs.size(); ++i)
        EXPECT_EQ(slow.rec->inputs[i].tick, fast.rec->inputs[i].tick);
    // And either record replays to its balls.
    const auto verdict = app::DrawVerifier::verify(*fast.rec, record::GameRecorder::thisBuild());
    EXPECT_EQ(verdict.verdict, app::DrawVerifier::Result::Verdict::Verified) << verdict.message;
    std::filesystem::remove_all(tempDir("").parent_path());
}

TEST(FrameRate, UnevenAndDroppedFramesStillReplayFromTheRecord) {
    // A machine too slow for the game (frames of up to a quarter second, more
    // than the stepper runs at once) and a jittery one: the touch lands on
    // whatever tick it lands on, and the record still replays to the same balls.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> jitter(0.004, 0.25);
    const Played uneven = playAt(
        tempDir("uneven"), [&] { return jitter(rng); }, 555);
    ASSERT_EQ(uneven.order.size(), static_cast<size_t>(kBalls));
    ASSERT_TRUE(uneven.rec);
    const auto verdict = app::DrawVerifier::verify(*uneven.rec, record::GameRecorder::thisBuild());
    EXPECT_EQ(verdict.verdict, app::DrawVerifier::Result::Verdict::Verified) << verdict.message;
    ASSERT_EQ(verdict.balls.size(), static_cast<size_t>(kBalls));
    for (size_t i = 0; i < verdict.balls.size(); ++i)
        EXPECT_EQ(verdict.balls[i].replayed, uneven.order[i]);
    std::filesystem::remove_all(tempDir("").parent_path());
}

TEST(FrameRate, StepperRunsWholeTicksAndDrawsTheLast) {
    // The stepper alone: how many ticks each frame time runs, and which are drawn.
    app::HeadlessGame game(1);
    game.load("prueba");
    app::FrameStepper stepper;
    int drawn = 0, redrawn = 0;
    game.engine().setRenderHook([&](engine::Engine&) { drawn += stepper.drawing() ? 1 : 0; });
    struct Case {
        double frame;
        int frames;
        int ticks;
    };
    for (const Case c : {Case{1.0 / 30, 30, 60}, Case{1.0 / 144, 144, 60}, Case{1.0 / 60, 60, 60},
                         Case{0.5, 4, 4 * app::FrameStepper::kMostTicks}}) {
        int ticks = 0;
        drawn = redrawn = 0;
        for (int i = 0; i < c.frames; ++i)
            ticks += stepper.advance(game.engine(), c.frame, [&] { ++redrawn; });
        EXPECT_NEAR(ticks, c.ticks, 1) << "frames of " << c.frame;
        EXPECT_EQ(drawn + redrawn, c.frames) << "every frame shows the latest tick once";
    }
}

}  // namespace
}  // namespace tombola::test
