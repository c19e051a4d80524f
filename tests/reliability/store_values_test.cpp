// Values a store file cannot hold must not stop it from saving the rest.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/store/settings_store.hpp"

namespace tombola::test {
namespace {

namespace fs = std::filesystem;

TEST(StoreValues, AnUnstorableFloatDoesNotStopLaterWrites) {
    const fs::path dir =
        fs::temp_directory_path() / ("tombola-values-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "s.db";
    // Declared outside the block so that it gathers the messages of both openings.
    std::vector<std::string> lines;
    {
        // The block ends this store's use before the file is opened again, so the checks below
        // read what was saved, not what was held in memory.
        auto s =
            engine::SettingsStore::open(file, [&](std::string_view l) { lines.emplace_back(l); });
        s->setFloat("volume", 4.0f);
        // The running store returns the NaN, while the file keeps the earlier 4.
        s->setFloat("volume", std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(std::isnan(s->getFloat("volume")));
        // Infinity, unlike NaN, can be stored, and it is read back below.
        s->setFloat("speed", std::numeric_limits<float>::infinity());
        s->setInt("ball", 42);
        s->batch([](engine::SettingsStore::Batch& b) {
            // The NaN comes first in the batch, to show that it does not take "count" down with
            // it.
            b.setFloat("other", std::numeric_limits<float>::quiet_NaN());
            b.setInt("count", 7);
        });
    }
    auto s = engine::SettingsStore::open(file, [&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(s->getInt("ball"), 42);
    EXPECT_EQ(s->getInt("count"), 7);
    EXPECT_TRUE(std::isinf(s->getFloat("speed")));
    EXPECT_EQ(s->getFloat("volume"), 4.0f) << "the file keeps the last number";
    // The two are "volume" and "other"; infinity and the second opening add none.
    EXPECT_EQ(lines.size(), 2u) << "one line for each value not saved";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tombola::test
