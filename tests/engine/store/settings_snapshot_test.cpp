#include "engine/store/settings_snapshot.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace tombola::engine {
namespace {

TEST(SettingsSnapshot, EveryRowComesBackExactly) {
    SettingsRows rows;
    rows["ContinuaUltima"] = 42;
    rows["min"] = std::numeric_limits<std::int32_t>::min();
    rows["a key with spaces\nand a line break"] = 7;
    rows[""] = -1;
    rows["SpeedBombo"] = 1.75f;
    rows["negZero"] = -0.0f;
    rows["nan"] = std::numeric_limits<float>::quiet_NaN();

    const auto back = SettingsSnapshot::read(SettingsSnapshot::write(rows));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), rows.size());
    for (const auto& [key, value] : rows) {
        const auto it = back->find(key);
        ASSERT_NE(it, back->end()) << key;
        ASSERT_EQ(it->second.index(), value.index()) << key;
        if (const auto* f = std::get_if<float>(&value)) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(it->second)), std::bit_cast<std::uint32_t>(*f))
                << key;
        } else {
            EXPECT_EQ(std::get<std::int32_t>(it->second), std::get<std::int32_t>(value)) << key;
        }
    }
}

TEST(SettingsSnapshot, ATornOrForeignTextIsRefusedWhole) {
    SettingsRows rows;
    rows["ContinuaNumeroBolas"] = 12;
    rows["ContinuaUltima"] = 61;
    const std::string text = SettingsSnapshot::write(rows);
    EXPECT_TRUE(SettingsSnapshot::read(text).has_value());
    // Every cut short of the whole text is refused, never half applied.
    for (std::size_t n = 0; n < text.size(); ++n) {
        EXPECT_FALSE(SettingsSnapshot::read(text.substr(0, n)).has_value()) << n;
    }
    for (const char* foreign : {"", "{}", "tombola-settings 2\nend\n", "tombola-settings 1\ni 99 x 1\nend\n",
                                "tombola-settings 1\ni 1 x 1e3\nend\n", "tombola-settings 1\ni 1 x 99999999999\nend\n"}) {
        EXPECT_FALSE(SettingsSnapshot::read(foreign).has_value()) << foreign;
    }
}

}  // namespace
}  // namespace tombola::engine
