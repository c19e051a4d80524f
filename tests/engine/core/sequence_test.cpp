// Timed sequences: waits in game time, at least one frame, cancellation by
// name, and the end of a sequence with its owner or scene.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.hpp"
#include "engine_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// Runs coroutine sequences on a component and checks at which frame they resume and when they
// stop. Stepper's two tasks add a mark after each wait, so the number of marks tells how many
// times a sequence has been resumed and their values tell when. The fixture builds one holder
// object with a Stepper, and the tests start sequences by name, run a counted number of frames and
// read the marks.
class Stepper : public Component {
    TOMBOLA_COMPONENT(Stepper)
  public:
    std::vector<double> marks;  // scene time at each step
    Task Steps(int n, double each) {
        for (int i = 0; i < n; ++i) {
            co_await wait(each);
            marks.push_back(scene().time());
        }
    }
    // Marks hold frame numbers here instead of times, cast to double to share the vector with
    // Steps.
    Task Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await nextFrame();
            marks.push_back(static_cast<double>(scene().frame()));
        }
    }
};

struct SequenceTest : ::testing::Test, EngineFixture {
    Stepper* stepper = nullptr;
    Object* holder = nullptr;
    void SetUp() override {
        // This build function is registered as scene "t" and runs again on a reload, which points
        // holder and stepper at the new objects.
        load([this](Scene& s) {
            holder = &s.create("holder");
            stepper = &holder->add<Stepper>();
        });
    }
};

struct WaitCase {
    double wait;
    float timeScale;
    int framesExpected;  // frames until the step happens
};

class WaitTiming : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

// Checks both sides of the limit: no mark one frame before the expected one, and one mark right
// after it. For example, 5 s at speed 2 gains 1/30 s a frame and so needs 150 frames.
TEST_P(WaitTiming, EndsOnFirstFrameAtOrAfterItsTime) {
    const WaitCase c = GetParam();
    engine().setTimeScale(c.timeScale);
    stepper->startSequence("s", stepper->Steps(1, c.wait));
    frames(c.framesExpected - 1);
    EXPECT_TRUE(stepper->marks.empty()) << "step came early";
    frames(1);
    EXPECT_EQ(stepper->marks.size(), 1u) << "step not on frame " << c.framesExpected;
}

INSTANTIATE_TEST_SUITE_P(Table, WaitTiming,
                         ::testing::Values(WaitCase{0.001, 1.0f,
                                                    1},  // shorter than a frame: one frame
                                           WaitCase{0.0, 1.0f, 1},  // zero still yields a frame
                                           WaitCase{1.0 / 60.0, 1.0f, 1},
                                           WaitCase{0.02, 1.0f, 2},  // 0.0167 < 0.02 <= 0.0333
                                           WaitCase{1.0, 1.0f, 60},
                                           WaitCase{1.0, 2.0f, 30},  // game time runs twice as fast
                                           WaitCase{5.0, 2.0f, 150}, WaitCase{1.0, 0.5f, 120}));

TEST_F(SequenceTest, StepsSeparatedByShortWaitsAdvanceOnePerFrameAtMost) {
    // A wait of 0.01 s is shorter than a frame of about 0.0167 s. The time left over does not
    // start a second step in the same frame, so 20 steps take 20 frames.
    stepper->startSequence("s", stepper->Steps(20, 0.01));
    frames(10);
    EXPECT_EQ(stepper->marks.size(), 10u);
    frames(10);
    EXPECT_EQ(stepper->marks.size(), 20u);
}

TEST_F(SequenceTest, CancelByNameEndsEveryPendingRunOfThatNameOnly) {
    stepper->startSequence("a", stepper->Steps(5, 0.1));
    stepper->startSequence("a", stepper->Steps(5, 0.1));
    stepper->startSequence("b", stepper->Steps(1, 0.5));
    EXPECT_EQ(stepper->sequencesRunning("a"), 2);
    stepper->cancelSequence("a");
    EXPECT_EQ(stepper->sequencesRunning("a"), 0);
    // One second is enough for b's wait of 0.5 s, and would also have let both runs of a finish
    // and add ten marks.
    frames(60);
    EXPECT_EQ(stepper->marks.size(), 1u) << "only the sequence named b ran";
}

TEST_F(SequenceTest, SequenceEndsWithItsOwner) {
    stepper->startSequence("s", stepper->Steps(100, 0.1));
    // The first wait of 0.1 s is over by now, so the owner is destroyed while its sequence is
    // suspended in a later wait.
    frames(7);
    scene().destroy(*holder);
    frames(1);
    EXPECT_EQ(scene().scheduler().liveCount(), 0u);
    frames(60);  // a resumed frame would touch freed memory (caught under ASan)
}

TEST_F(SequenceTest, SequencesEndWithTheirSceneOnLoad) {
    stepper->startSequence("s", stepper->Steps(100, 0.1));
    frames(3);
    // The load is only asked for here and is carried out by the next frame, after which scene() is
    // the new scene with no sequence started.
    engine().loadScene("t");
    frames(1);
    EXPECT_EQ(scene().scheduler().liveCount(), 0u);
}

TEST_F(SequenceTest, NextFrameResumesOnEachFollowingFrame) {
    // Running a frame first gives a base number from a scene already under way; the three resumes
    // must then fall on the next three numbers.
    frames(1);
    uint64_t f0 = scene().frame();
    stepper->startSequence("f", stepper->Frames(3));
    frames(3);
    ASSERT_EQ(stepper->marks.size(), 3u);
    EXPECT_EQ(stepper->marks[0], static_cast<double>(f0 + 1));
    EXPECT_EQ(stepper->marks[2], static_cast<double>(f0 + 3));
}

}  // namespace
}  // namespace tombola::test
