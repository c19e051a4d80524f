// What is heard for one ball: number and column-letter calls on landing and at
// rest, read from the play log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_helpers.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// Returns the volumes in the order of the log's records, so index 0 is the first time the clip was
// played.
std::vector<float> volumesFor(GameFixture& f, const std::string& source) {
    std::vector<float> out;
    for (const auto& r : f.audio().playLog().records())
        if (r.source == source) out.push_back(r.volume);
    return out;
}

// The landing counts are taken at the hand-off to the first bend, and the totals after the ball
// has rested for three seconds, so the difference between them is the second call.
struct HeardCase {
    const char* name;
    int letra;    // SaveLetra
    int audPor2;  // 1 = each number called once
    size_t numbersOnLanding, numbersTotal;
    size_t lettersOnLanding, lettersTotal;
    float secondLetterVolume;  // only when lettersTotal is 2
};

class WhatIsHeard : public ::testing::TestWithParam<HeardCase> {};

TEST_P(WhatIsHeard, FirstAndSecondCall) {
    const HeardCase& c = GetParam();
    DrawGame g;
    g.f.key(std::string(keys::SaveNumeroBolas), 1);
    g.f.key(std::string(keys::SaveLetra), c.letra);
    g.f.key(std::string(keys::SaveAudio), 0);
    g.f.keyFloat(std::string(keys::SaveVolumen), 8.0f);
    ASSERT_NO_FATAL_FAILURE(g.load());
    g.f.key(std::string(keys::AudPor2), c.audPor2);
    // Drops whatever was logged while loading, so the counts below start with the landing.
    g.f.audio().playLog().clear();

    ASSERT_NO_FATAL_FAILURE(g.land(7));
    ASSERT_TRUE(g.runToPhase(CarrierPhase::ToFirstBend)) << "no hand-off";
    EXPECT_EQ(g.f.audio().playLog().countForSource("e7"), c.numbersOnLanding);
    EXPECT_EQ(g.f.audio().playLog().countForSource("B"), c.lettersOnLanding);

    ASSERT_TRUE(g.runToPhase(CarrierPhase::AtCamera)) << "the ball never came to rest";
    g.f.simulate(3.0);  // letter clip + pause of a second call
    ASSERT_EQ(g.cuenco->moverOn, CarrierPhase::AtCamera);
    EXPECT_EQ(g.f.audio().playLog().countForSource("e7"), c.numbersTotal);
    EXPECT_EQ(g.f.audio().playLog().countForSource("B"), c.lettersTotal);
    const auto vols = volumesFor(g.f, "B");
    // Keeps the indexing in bounds when the log is shorter than expected; the wrong count has
    // already been reported above.
    if (c.lettersTotal == 2 && vols.size() == 2) {
        // Letter clips play at SaveVolumen / 40, so the stored 8 gives 0.2.
        EXPECT_FLOAT_EQ(vols[0], 0.2f) << "SaveVolumen 8 / 40";
        EXPECT_FLOAT_EQ(vols[1], c.secondLetterVolume);
    }
    // Whatever the calls, the draw record and the bowl's state agree.
    EXPECT_TRUE(g.cuenco->dobleCanto);
}

// In lettersSingle the number is called once but the letter is still logged twice, the second time
// at volume 0. A count alone would not show that this repeat is silent.
INSTANTIATE_TEST_SUITE_P(Calls, WhatIsHeard,
                         ::testing::Values(HeardCase{"plainDouble", 0, 0, 1, 2, 0, 0, 0.0f},
                                           HeardCase{"plainSingle", 0, 1, 1, 1, 0, 0, 0.0f},
                                           HeardCase{"lettersDouble", 1, 0, 1, 2, 1, 2, 0.2f},
                                           HeardCase{"lettersSingle", 1, 1, 1, 1, 1, 2, 0.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

// SaveAudio 1 means sound off. The ball must still reach the camera, so no step of its travel may
// depend on a clip having been played.
TEST(WhatIsHeard, SoundOffCallsNothingButTheBallStillTravels) {
    for (int letra : {0, 1}) {
        SCOPED_TRACE("SaveLetra " + std::to_string(letra));
        // A new game for each letter setting, so neither the play log nor the bowl's state carries
        // over.
        DrawGame g;
        g.f.key(std::string(keys::SaveNumeroBolas), 1);
        g.f.key(std::string(keys::SaveLetra), letra);
        g.f.key(std::string(keys::SaveAudio), 1);
        ASSERT_NO_FATAL_FAILURE(g.load());
        ASSERT_NO_FATAL_FAILURE(g.land(7));
        ASSERT_TRUE(g.runToPhase(CarrierPhase::AtCamera));
        g.f.simulate(3.0);
        EXPECT_EQ(g.f.audio().playLog().countForSource("e7"), 0u);
        EXPECT_EQ(g.f.audio().playLog().countForSource("B"), 0u);
    }
}

struct LetterCase {
    int n;
    const char* letter;
};

class ColumnLetter : public ::testing::TestWithParam<LetterCase> {};

// Checks the order by time: shortly after landing the number must still be unheard, and by the
// hand-off both the letter and the number have been called once.
TEST_P(ColumnLetter, IsCalledBeforeTheNumber) {
    const LetterCase& c = GetParam();
    DrawGame g;
    g.f.key(std::string(keys::SaveNumeroBolas), 1);
    g.f.key(std::string(keys::SaveLetra), 1);
    ASSERT_NO_FATAL_FAILURE(g.load());
    g.f.audio().playLog().clear();
    ASSERT_NO_FATAL_FAILURE(g.land(c.n));
    // The number waits for the letter and its pause.
    g.f.frames(2);
    EXPECT_EQ(g.f.audio().playLog().countForSource("e" + std::to_string(c.n)), 0u);
    ASSERT_TRUE(g.runToPhase(CarrierPhase::ToFirstBend));
    // Goes through all five letters, so a wrong extra letter fails as surely as a missing one.
    for (const char* l : {"B", "I", "N", "G", "O"})
        EXPECT_EQ(g.f.audio().playLog().countForSource(l), std::string(l) == c.letter ? 1u : 0u)
            << l;
    EXPECT_EQ(g.f.audio().playLog().countForSource("e" + std::to_string(c.n)), 1u);
}

// Each column holds 15 numbers, so the letter's index is (n - 1) / 15: ball 15 gives 0 and B, ball
// 16 gives 1 and I. The rows stand on both sides of such edges.
INSTANTIATE_TEST_SUITE_P(Bounds, ColumnLetter,
                         ::testing::Values(LetterCase{15, "B"}, LetterCase{16, "I"},
                                           LetterCase{45, "N"}, LetterCase{46, "G"},
                                           LetterCase{60, "G"}, LetterCase{61, "O"}),
                         [](const auto& p) { return "ball" + std::to_string(p.param.n); });

}  // namespace
}  // namespace tombola::test
