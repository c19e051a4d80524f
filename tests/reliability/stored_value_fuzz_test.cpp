// A few seeded random stored states, each followed by the game scene and a
// minute of automatic play: no crash, no hang, a sane clock, a sane count.
// The long run over thousands of states is bench/stored_value_fuzz_run.

#include "stored_value_fuzz.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/keys.hpp"
#include "drum/drum_speed.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola::test {
namespace {

TEST(StoredValueFuzz, TheStateIsRandomAndReachesEveryKind) {
    auto a = engine::SettingsStore::openInMemory([](std::string_view) {});
    auto b = engine::SettingsStore::openInMemory([](std::string_view) {});
    bool nan = false, huge = false, negative = false;
    int differ = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        bench::StoredValueFuzz::fill(*a, seed);
        bench::StoredValueFuzz::fill(*b, seed + 1000);
        for (const auto& k : keys::fixed_keys) {
            if (k.kind == keys::Kind::Float) {
                nan = nan || std::isnan(a->getFloat(k.name));
                huge = huge || std::isinf(a->getFloat(k.name));
            } else {
                negative = negative || a->getInt(k.name) < 0;
                differ += a->getInt(k.name) != b->getInt(k.name);
            }
        }
    }
    EXPECT_TRUE(nan && huge && negative);
    EXPECT_GT(differ, 100);
}

TEST(StoredValueFuzz, StoredDrumSpeedIsAlwaysUsable) {
    auto st = engine::SettingsStore::openInMemory([](std::string_view) {});
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        bench::StoredValueFuzz::fill(*st, seed);
        const float v = storedDrumSpeed(*st);
        ASSERT_TRUE(std::isfinite(v) && v >= kMinDrumSpeed && v <= kMaxDrumSpeed)
            << "seed " << seed << ": " << v;
    }
}

class FuzzedGame : public ::testing::TestWithParam<uint64_t> {};

TEST_P(FuzzedGame, AMinuteOfPlayHolds) {
    const auto r = bench::StoredValueFuzz::run(GetParam(), 60.0);
    EXPECT_EQ(r.failure, "") << "seed " << GetParam();
    EXPECT_GE(r.gameSeconds, 60.0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FuzzedGame, ::testing::Values(1, 2, 3, 4, 5, 6));

}  // namespace
}  // namespace tombola::test
