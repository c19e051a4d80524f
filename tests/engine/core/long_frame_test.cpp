// A long frame is played as the short steps of a quick machine and drawn
// once: updates, sequences and physics see no step longer than the engine's
// longest, the whole frame's game time still passes, input is taken once.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.hpp"
#include "engine_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

class StepLog : public Component {
    TOMBOLA_COMPONENT(StepLog)
  public:
    std::vector<double> steps;  // deltaTime seen by each Update
    double real = 0;            // the real time the updates saw, summed
    std::vector<double> waits;  // scene time each short wait ended at
    bool loadOnSecond = false;
    int* updates = nullptr;  // kept by the test: outlives the scene
    void Update() override {
        steps.push_back(engine().deltaTime());
        real += engine().unscaledDeltaTime();
        if (updates) ++*updates;
        if (loadOnSecond && steps.size() == 2) engine().loadScene("t");
    }
    Task Waits(int n) {
        for (int i = 0; i < n; ++i) {
            co_await wait(0.01);
            waits.push_back(scene().time());
        }
    }
};

struct LongFrameTest : ::testing::Test, EngineFixture {
    StepLog* log = nullptr;
    int inputs = 0, renders = 0;
    void SetUp() override {
        engine().setInputHook([this](Engine&) { ++inputs; });
        engine().setRenderHook([this](Engine&) { ++renders; });
        load([this](Scene& s) { log = &s.create("o").add<StepLog>(); });
        frames(1);
        log->steps.clear();
        inputs = renders = 0;
    }
};

TEST_F(LongFrameTest, ALongFrameRunsInEqualShortStepsDrawnOnce) {
    struct Case {
        double realDt;
        float scale;
        size_t steps;
    };
    // 1/60 s at speed 2 is one step, as on a quick machine; 0.1 s at speed 2
    // is six; 1/60 s at the fastest drum (10) is five.
    for (const Case& c :
         {Case{kFrame, 2.0f, 1}, Case{0.1, 2.0f, 6}, Case{kFrame, 10.0f, 5}, Case{0.25, 1.0f, 8}}) {
        SCOPED_TRACE(testing::Message() << c.realDt << " s at " << c.scale);
        log->steps.clear();
        log->real = 0;
        inputs = renders = 0;
        engine().setTimeScale(c.scale);
        const double before = scene().time();
        engine().frame(c.realDt);
        const double whole = c.realDt * c.scale;
        ASSERT_EQ(log->steps.size(), c.steps);
        for (double dt : log->steps) {
            EXPECT_LE(dt, Engine::kLongestGameStep * 1.001);
            EXPECT_NEAR(dt, whole / static_cast<double>(c.steps), 1e-12);
        }
        EXPECT_NEAR(scene().time() - before, whole, 1e-9);
        EXPECT_NEAR(log->real, c.realDt, 1e-12)
            << "a countdown on the wall clock loses the frame's real time once";
        EXPECT_NEAR(engine().deltaTime(), whole, 1e-12) << "after the frame, its whole game time";
        EXPECT_NEAR(engine().unscaledDeltaTime(), c.realDt, 1e-12);
        EXPECT_EQ(inputs, 1);
        EXPECT_EQ(renders, 1);
    }
}

TEST_F(LongFrameTest, ShortWaitsOfASequenceEndAtTheirStepsNotAtTheNextDrawnFrame) {
    log->startSequence("Waits", log->Waits(3));
    engine().setTimeScale(2.0f);
    engine().frame(0.1);  // 0.2 s of game time in six steps
    // A wait of 0.01 s ends at the next step: three within this one frame.
    ASSERT_EQ(log->waits.size(), 3u);
    EXPECT_LT(log->waits[2] - log->waits[0], 0.1);
}

TEST_F(LongFrameTest, ASceneLoadAskedForEndsTheFrameSteps) {
    int updates = 0;
    log->updates = &updates;
    log->loadOnSecond = true;
    engine().frame(0.25);
    EXPECT_EQ(updates, 2) << "the scene going away runs no further steps";
    EXPECT_TRUE(log->steps.empty()) << "the new scene starts with the next frame";
    EXPECT_EQ(renders, 1);
}

}  // namespace
}  // namespace tombola::test
