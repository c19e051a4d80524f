// The browser keeps the settings file in its storage by copies that take a
// while, and a phone may kill the tab before a copy is done; after every
// commit the store leaves a snapshot, which the next start puts back. The
// snapshot carries the record of the games written since the last finished
// copy, so a tab killed at any commit comes back with the record and the
// saved game in agreement, as they were when it died. Played here with real
// files: the copy is the store file as it was at an earlier commit.

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/keys.hpp"
#include "engine/store/record_tables.hpp"
#include "engine/store/settings_snapshot.hpp"
#include "engine/store/settings_store.hpp"
#include "record/record_journal.hpp"
#include "record_game.hpp"

namespace tombola::test {
namespace {

namespace fs = std::filesystem;

constexpr int kBalls = 3;

// What the store held at one commit.
struct AtCommit {
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<engine::TableRow> record;
    // The snapshot the commit leaves when the last finished copy holds commit
    // `k`, for k = 0 (none finished), half this commit and the one before it.
    std::map<uint64_t, std::string> snapshots;
};

std::vector<int64_t> gamesIn(sqlite3* db) {
    std::vector<int64_t> games;
    for (int64_t g = 1; g <= 3; ++g)
        if (!engine::RecordTables::rowsOf(db, {g}).empty()) games.push_back(g);
    return games;
}

void copyStore(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const char* suffix : {"", "-wal"})
        if (fs::exists(from.string() + suffix))
            fs::copy_file(from.string() + suffix, to / (std::string("settings.db") + suffix),
                          fs::copy_options::overwrite_existing);
}

TEST(RecordSnapshot, ATabKilledAtAnyCommitComesBackWithItsRecordInStep) {
    const fs::path dir =
        fs::temp_directory_path() / ("tombola-record-snapshot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path live = dir / "live" / "settings.db";
    std::vector<AtCommit> commits(
        1);  // commits[c]: after commit c; 0 is the empty store before any
    std::vector<uint64_t> ballCommits;
    {
        app::HeadlessGame::Options o;
        o.seed = 5;
        o.storeFile = live;
        o.fixedVoices = true;
        app::HeadlessGame game(o);
        engine::SettingsStore& store = game.store();
        int balls = 0;
        store.setCommitObserver([&] {
            const uint64_t c = store.commits();
            ASSERT_EQ(c, commits.size());
            AtCommit at;
            at.settings = store.snapshot();
            at.record = engine::RecordTables::rowsOf(store.database(), gamesIn(store.database()));
            for (uint64_t k : {uint64_t{0}, c / 2, c - 1}) at.snapshots[k] = store.snapshotText(k);
            commits.push_back(std::move(at));
            copyStore(live, dir / std::to_string(c));
            if (store.getInt(keys::ContinuaNumeroBolas) != balls) {
                balls = store.getInt(keys::ContinuaNumeroBolas);
                ballCommits.push_back(c);
            }
        });
        ASSERT_EQ(playRangeGame(game, kBalls).size(), static_cast<size_t>(kBalls));
        ASSERT_TRUE(runToGameOver(game));
        store.setCommitObserver({});
        // Once a copy holds every commit, the snapshot carries settings alone.
        const auto all = engine::SettingsSnapshot::read(store.snapshotText(store.commits()));
        ASSERT_TRUE(all);
        EXPECT_TRUE(all->record.empty());
    }
    ASSERT_EQ(ballCommits.size(), static_cast<size_t>(kBalls));

    // Killed at the commit of each ball, at the one before it and at the last,
    // with the last finished copy at none, half-way and the commit before.
    std::set<uint64_t> kills;
    for (uint64_t c : ballCommits) kills.insert({c - 1, c});
    kills.insert(commits.size() - 1);
    int n = 0;
    for (uint64_t m : kills) {
        for (const auto& [k, text] : commits[m].snapshots) {
            SCOPED_TRACE("killed after commit " + std::to_string(m) + ", copied through " +
                         std::to_string(k));
            const fs::path tab = dir / ("tab" + std::to_string(n++));
            if (k > 0) copyStore(dir / std::to_string(k) / "settings.db", tab);
            auto store = engine::SettingsStore::open(tab / "settings.db", [](std::string_view) {});
            store->restoreSnapshot(text);
            EXPECT_EQ(store->snapshot(), commits[m].settings);
            EXPECT_EQ(engine::RecordTables::rowsOf(store->database(), gamesIn(store->database())),
                      commits[m].record);
            // The saved game and the newest record agree.
            record::RecordJournal journal(*store);
            const auto newest = journal.list(0, 1);
            const auto rec = newest.size() == 1 ? journal.load(newest.front().id) : std::nullopt;
            if (!rec) {
                ADD_FAILURE() << "no game on record";
                continue;
            }
            EXPECT_EQ(static_cast<int>(rec->balls.size()),
                      store->getInt(keys::ContinuaNumeroBolas));
            if (!rec->balls.empty()) {
                EXPECT_EQ(rec->balls.back().ball, store->getInt(keys::ContinuaUltima));
            }
            // Put back once: a second start finds nothing missing.
            const auto again = store->restoreSnapshot(text);
            EXPECT_EQ(again.settings + again.games, 0);
        }
    }

    // The settings alone, as the snapshot was before it carried the record:
    // the saved game then holds a ball its record lacks.
    const uint64_t ball = ballCommits.back();
    const fs::path tab = dir / "settings-alone";
    copyStore(dir / std::to_string(ball - 1) / "settings.db", tab);
    auto store = engine::SettingsStore::open(tab / "settings.db", [](std::string_view) {});
    engine::SettingsRows rows;
    for (const auto& [key, value] : commits[ball].settings)
        rows[key] = value[0] == 'i' ? engine::SettingsRows::mapped_type(std::stoi(value.substr(2)))
                                    : engine::SettingsRows::mapped_type(std::stof(value.substr(2)));
    store->restoreSnapshot(engine::SettingsSnapshot::write(rows));
    EXPECT_NE(engine::RecordTables::rowsOf(store->database(), gamesIn(store->database())),
              commits[ball].record);
    store.reset();
    fs::remove_all(dir);
}

TEST(RecordSnapshot, ARecordRowThisBuildDoesNotKnowRefusesTheSnapshotWhole) {
    const fs::path dir = fs::temp_directory_path() /
                         ("tombola-record-snapshot-foreign-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::vector<std::string> warnings;
    auto store = engine::SettingsStore::open(dir / "settings.db",
                                             [&](std::string_view w) { warnings.emplace_back(w); });
    engine::SettingsRows rows;
    rows[std::string(keys::ContinuaNumeroBolas)] = 1;
    for (const std::vector<engine::TableRow>& record :
         {std::vector<engine::TableRow>{
              {"settings", {std::string("x"), std::int64_t{0}, std::int64_t{1}}}},
          std::vector<engine::TableRow>{{"game_record", {std::int64_t{1}}}},
          std::vector<engine::TableRow>{
              {"game_record_ball",
               {std::int64_t{1}, std::int64_t{1}, std::int64_t{5}, std::int64_t{0}, std::int64_t{9},
                0.5, std::monostate{}}}}}) {
        warnings.clear();
        const auto back = store->restoreSnapshot(engine::SettingsSnapshot::write(rows, record));
        EXPECT_EQ(back.settings + back.games, 0);
        EXPECT_EQ(store->getInt(keys::ContinuaNumeroBolas), 0);
        ASSERT_EQ(warnings.size(), 1u);
    }
    store.reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tombola::test
