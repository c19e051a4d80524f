// A companion's rows commit in the settings' own transaction: both reach the
// disk or neither does, and what failed is written with the next change. The
// change observer hears of every key a write changes, once.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/settings_store.hpp"

namespace tombola::engine {
namespace {

namespace fs = std::filesystem;

// Rows of a table of its own; told to fail, it fails the transaction it joins.
class RowsBeside : public SettingsStore::Companion {
  public:
    std::vector<int> pending;
    bool fail = false;
    int commits = 0;

    bool hasPending() const override { return !pending.empty(); }
    bool writePending(sqlite3* db) override {
        if (fail) return false;
        for (int v : pending)
            if (sqlite3_exec(db,
                             ("INSERT INTO beside(v) VALUES (" + std::to_string(v) + ")").c_str(),
                             nullptr, nullptr, nullptr) != SQLITE_OK)
                return false;
        return true;
    }
    void committed() override {
        pending.clear();
        ++commits;
    }
};

class StoreCompanion : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tombola-companion-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "settings.db";
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::unique_ptr<SettingsStore> open() {
        return SettingsStore::open(file_, [](std::string_view) {});
    }
    int rowsOnDisk() {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM beside", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        sqlite3_close(db);
        return n;
    }
    int valueOnDisk(const char* key) { return open()->getInt(key); }

    fs::path dir_, file_;
};

TEST_F(StoreCompanion, RowsAndSettingsCommitTogetherOrNotAtAll) {
    auto store = open();
    ASSERT_EQ(sqlite3_exec(store->database(), "CREATE TABLE beside(v INTEGER)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    RowsBeside rows;
    store->setCompanion(&rows);

    rows.pending = {1, 2};
    store->setInt("Balls", 2);
    EXPECT_EQ(rows.commits, 1);
    EXPECT_EQ(rowsOnDisk(), 2);

    // The companion fails: the setting written with it stays off the disk too.
    rows.fail = true;
    rows.pending = {3};
    store->batch([](SettingsStore::Batch& b) { b.setInt("Balls", 3); });
    EXPECT_EQ(store->getInt("Balls"), 3) << "the run still reads what it wrote";
    EXPECT_EQ(rowsOnDisk(), 2);
    EXPECT_EQ(rows.pending.size(), 1u) << "kept for the next try";

    // The next change carries both.
    rows.fail = false;
    store->setInt("Other", 1);
    EXPECT_EQ(rowsOnDisk(), 3);
    store->setCompanion(nullptr);
    store.reset();
    EXPECT_EQ(valueOnDisk("Balls"), 3);

    // Rows alone commit too, when asked.
    store = open();
    store->setCompanion(&rows);
    rows.pending = {4};
    store->commitPending();
    EXPECT_EQ(rowsOnDisk(), 4);
    store->setCompanion(nullptr);
}

TEST_F(StoreCompanion, ObserverHearsEachChangedKeyOnce) {
    auto store = open();
    std::vector<std::string> heard;
    store->setChangeObserver([&](std::string_view key) { heard.emplace_back(key); });
    store->setInt("A", 1);
    store->setInt("A", 1);  // unchanged
    store->batch([](SettingsStore::Batch& b) {
        b.setInt("B", 2);
        b.setFloat("C", 0.5f);
    });
    store->setFloat("C", 0.5f);  // unchanged
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "B", "C"}));
    const auto snap = store->snapshot();
    ASSERT_EQ(snap.size(), 3u);
    EXPECT_EQ(snap[0], (std::pair<std::string, std::string>{"A", "i:1"}));
    EXPECT_EQ(snap[2], (std::pair<std::string, std::string>{"C", "f:0.5"}));
}

}  // namespace
}  // namespace tombola::engine
