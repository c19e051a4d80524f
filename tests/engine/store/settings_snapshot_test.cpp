/*
 * Checks that settings and the rows of a game's record survive being written to one text and read
 * back, and that a damaged text gives nothing at all. The round trip compares types as well as
 * values, and floating-point numbers by their bits. The refusal test cuts good texts at each
 * length and adds hand-written bad ones. A last test keeps texts of the first version, which hold
 * settings alone, readable.
 */
#include "engine/store/settings_snapshot.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace tombola::engine {
namespace {

// A game's record as the store reads it back: a head, a part, a ball and an
// input, with the awkward values a text format could lose.
std::vector<TableRow> someRecord() {
    // Some texts hold spaces, equals signs and line breaks, and one looks like the format's own
    // length marks. 0.1 + 0.2 is not quite 0.3 and is lost if too few digits are written; -0.0 can
    // lose its sign; the last row holds a null.
    return {
        {"game_record",
         {std::int64_t{7}, std::string("2026-12-25T04:00:00Z"), std::string("range 1-3"),
          std::string("en"), std::string("tombola 1.0 linux"), std::string("ab12"),
          std::string("c0ffee123456"), std::int64_t{0}, std::int64_t{2}}},
        {"game_record_part",
         {std::int64_t{7}, std::int64_t{0}, std::string("2026-12-25T04:00:00Z"),
          std::string("key with spaces=i:5\nSpeed=f:0.25\n@timescale=f:1\n")}},
        {"game_record_ball",
         {std::int64_t{7}, std::int64_t{2}, std::int64_t{61}, std::int64_t{0},
          std::numeric_limits<std::int64_t>::max(), 0.1 + 0.2, std::string("")}},
        {"game_record_input",
         {std::int64_t{7}, std::int64_t{0}, std::int64_t{0}, std::int64_t{-1}, std::int64_t{1},
          std::string("touch"), std::string("0.5 12:3 t4:x"), -0.0}},
        {"odd", {std::monostate{}}},
    };
}

TEST(SettingsSnapshot, EveryRowComesBackExactly) {
    SettingsRows rows;
    rows["ContinuaUltima"] = 42;
    rows["min"] = std::numeric_limits<std::int32_t>::min();
    // A line break inside a key would end its row early if the reader went by lines, so the text
    // gives each key's length before it. The empty key tests a length of 0.
    rows["a key with spaces\nand a line break"] = 7;
    rows[""] = -1;
    rows["SpeedBombo"] = 1.75f;
    rows["negZero"] = -0.0f;
    rows["nan"] = std::numeric_limits<float>::quiet_NaN();
    const std::vector<TableRow> record = someRecord();

    const auto back = SettingsSnapshot::read(SettingsSnapshot::write(rows, record));
    ASSERT_TRUE(back.has_value());
    // Equal sizes, and each written key found below, together mean that no key was lost and none
    // added.
    ASSERT_EQ(back->settings.size(), rows.size());
    for (const auto& [key, value] : rows) {
        const auto it = back->settings.find(key);
        ASSERT_NE(it, back->settings.end()) << key;
        // The index tells an integer from a float, so a 1 that came back as 1.0f would fail here.
        ASSERT_EQ(it->second.index(), value.index()) << key;
        if (const auto* f = std::get_if<float>(&value)) {
            // Compared by bits because NaN is not equal to itself, while -0.0f equals 0.0f and
            // would hide a lost sign.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(it->second)),
                      std::bit_cast<std::uint32_t>(*f))
                << key;
        } else {
            EXPECT_EQ(std::get<std::int32_t>(it->second), std::get<std::int32_t>(value)) << key;
        }
    }
    // The record's rows in order, a double to its bits.
    ASSERT_EQ(back->record.size(), record.size());
    for (size_t r = 0; r < record.size(); ++r) {
        EXPECT_EQ(back->record[r].table, record[r].table);
        ASSERT_EQ(back->record[r].values.size(), record[r].values.size()) << record[r].table;
        for (size_t v = 0; v < record[r].values.size(); ++v) {
            const SqlValue& want = record[r].values[v];
            const SqlValue& got = back->record[r].values[v];
            ASSERT_EQ(got.index(), want.index()) << record[r].table << " value " << v;
            // Doubles need the same bit comparison, for the -0.0 in the input row.
            if (const auto* d = std::get_if<double>(&want))
                EXPECT_EQ(std::bit_cast<std::uint64_t>(std::get<double>(got)),
                          std::bit_cast<std::uint64_t>(*d));
            else
                EXPECT_EQ(got, want) << record[r].table << " value " << v;
        }
    }
}

TEST(SettingsSnapshot, ATornOrForeignTextIsRefusedWhole) {
    SettingsRows rows;
    rows["ContinuaNumeroBolas"] = 12;
    rows["ContinuaUltima"] = 61;
    for (const std::string& text :
         {SettingsSnapshot::write(rows), SettingsSnapshot::write(rows, someRecord())}) {
        // The whole text must read, so that each refusal below is due to the cut alone.
        EXPECT_TRUE(SettingsSnapshot::read(text).has_value());
        // Every cut short of the whole text is refused, never half applied.
        for (std::size_t n = 0; n < text.size(); ++n) {
            // The longest cut drops just the last character, and even that must be refused.
            EXPECT_FALSE(SettingsSnapshot::read(text.substr(0, n)).has_value()) << n;
        }
    }
    // Each text has one thing wrong: a version that is not known, a length of 99 that runs past
    // the end, 1e3 where plain digits belong, or a number beyond 32 bits. In the record rows, 11
    // is the length of game_record and the next number counts the values: none, two announced with
    // one given, a text shorter than its length, an unknown type letter, and a double written as a
    // decimal.
    for (const char* foreign :
         {"", "{}", "tombola-settings 3\nend\n", "tombola-settings 1\ni 99 x 1\nend\n",
          "tombola-settings 1\ni 1 x 1e3\nend\n", "tombola-settings 1\ni 1 x 99999999999\nend\n",
          // Record rows only from the second version on, and whole.
          "tombola-settings 1\nr 11 game_record 1 i7\nend\n",
          "tombola-settings 2\nr 11 game_record 0\nend\n",
          "tombola-settings 2\nr 11 game_record 2 i7\nend\n",
          "tombola-settings 2\nr 11 game_record 1 t5:ab\nend\n",
          "tombola-settings 2\nr 11 game_record 1 x7\nend\n",
          "tombola-settings 2\nr 11 game_record 1 d1.5\nend\n"}) {
        EXPECT_FALSE(SettingsSnapshot::read(foreign).has_value()) << foreign;
    }
}

TEST(SettingsSnapshot, TheFirstVersionStillReadsAsSettingsAlone) {
    // What a page of the build before kept in its tab's storage.
    const auto back = SettingsSnapshot::read(
        "tombola-settings 1\ni 14 ContinuaUltima 61\nf 5 Speed 1065353216\nend\n");
    // 14 and 5 are the lengths of the two keys. The float is stored as the integer value of its
    // bits: 1065353216 is 0x3F800000, which is 1.0f.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(std::get<std::int32_t>(back->settings.at("ContinuaUltima")), 61);
    EXPECT_EQ(std::get<float>(back->settings.at("Speed")), 1.0f);
    // A text without record rows reads as an empty record, not as a failure.
    EXPECT_TRUE(back->record.empty());
}

}  // namespace
}  // namespace tombola::engine
