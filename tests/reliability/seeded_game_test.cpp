// A seed is one game: the same draw after an earlier game in the same process,
// which is how the fairness runs play their thousands of seeds and how a failed
// seed is replayed alone.

#include <gtest/gtest.h>

#include "auto_game.hpp"

namespace tombola::test {
namespace {

TEST(SeededGame, DrawsTheSameBallsAfterAnEarlierGame) {
    // A seed whose draw parted after five balls when its voice clips were
    // synthesised again after an earlier game.
    constexpr uint64_t kSeed = 2575940;
    const bench::GameChoice choice{75, 2.0f, false};
    bench::HeadlessGame first(kSeed);
    const bench::GameRecord a = bench::playAutomatic(first, choice, 7);
    bench::HeadlessGame second(kSeed);
    const bench::GameRecord b = bench::playAutomatic(second, choice, 7);
    ASSERT_TRUE(a.finished) << a.failure;
    ASSERT_TRUE(b.finished) << b.failure;
    EXPECT_EQ(a.order, b.order);
}

}  // namespace
}  // namespace tombola::test
