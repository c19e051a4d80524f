// A couple of short monkey runs over the game scene: random presses and
// operations, the draw's invariants checked every frame. The ten-minute runs
// are bench/monkey_run.

#include "monkey.hpp"

#include <gtest/gtest.h>

namespace tombola::test {
namespace {

class MonkeyGame : public ::testing::TestWithParam<uint64_t> {};

TEST_P(MonkeyGame, InvariantsHoldUnderRandomInput) {
    const auto r = bench::Monkey::run(GetParam(), 90.0);
    std::string trail;
    for (const auto& l : r.log) trail += "\n  " + l;
    EXPECT_EQ(r.failure, "") << "seed " << GetParam() << ", last actions:" << trail;
    EXPECT_GT(r.actions, 20);
    EXPECT_GE(r.gameSeconds, 90.0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyGame, ::testing::Values(11, 12, 13));

}  // namespace
}  // namespace tombola::test
