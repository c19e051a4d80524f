// The record's tables in the settings database: an older store gains them and
// keeps its settings, a foreign one is moved aside as a damaged store is, a
// resumed game goes on in its own record and a repeat starts a new one, the
// history reads a page at a time, and an export into a folder that cannot be
// written says so and loses nothing.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "app/draw_verifier.hpp"
#include "app/record_cli.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/button.hpp"
#include "record/game_recorder.hpp"
#include "record/record_journal.hpp"
#include "record_game.hpp"

namespace tombola::test {
namespace {

namespace fs = std::filesystem;

// Every test works in a directory named after the process id and the test's own name, so
// concurrent runs and neighbouring tests never meet in one store file. The fixture keeps the path
// and not an open store: a test can let one store go, alter the file with sql() and open it again.
// Warnings from every open() gather in one list until a test clears it.
class RecordStore : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tombola-record-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "settings.db";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Works on the file through a connection of its own, behind the store's back; the tests call
    // it once their SettingsStore is gone. A failing statement is reported with SQLite's own text,
    // which sqlite3_exec allocates and the caller must free; when nothing failed the pointer stays
    // null and freeing it does nothing.
    void sql(const std::string& statements) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK)
            << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    // rfind with position 0 can match at the start of the name alone, so this is a prefix test:
    // settings.db itself and its -wal companion are not counted.
    int movedAside() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().rfind("settings.db.damaged-", 0) == 0) ++n;
        return n;
    }
    // The callback holds this fixture, so a store from here must not outlive the test. Each line
    // is copied into a string because a view need not outlast the call.
    std::unique_ptr<engine::SettingsStore> open() {
        return engine::SettingsStore::open(
            file_, [this](std::string_view line) { warnings_.emplace_back(line); });
    }

    fs::path dir_, file_;
    std::vector<std::string> warnings_;
};

TEST_F(RecordStore, OlderStoreGainsTheTablesAndKeepsItsSettings) {
    // The store is a temporary that dies at the end of this statement, so the file is closed
    // before the tables are dropped. The 2 read back below shows that the value reached the file
    // without a commitPending().
    open()->setInt(keys::SaveIdioma, 2);
    sql("DROP TABLE game_record; DROP TABLE game_record_part; DROP TABLE game_record_ball; DROP "
        "TABLE game_record_input;");
    auto store = open();
    EXPECT_EQ(store->getInt(keys::SaveIdioma), 2);
    EXPECT_EQ(movedAside(), 0);
    EXPECT_TRUE(warnings_.empty());
    record::RecordJournal journal(*store);
    EXPECT_EQ(journal.count(), 0);
    // Default-built records are enough here: a positive id and a count going from 0 to 1 show that
    // the tables are back and take rows.
    EXPECT_GT(journal.startGame(record::GameRecord{}, record::RecordPart{}), 0);
    store->commitPending();
    EXPECT_EQ(journal.count(), 1);
}

TEST_F(RecordStore, ForeignOrDamagedRecordTableIsMovedAsideWithTheStore) {
    // A store lacking all four tables counts as an older one and is kept, as the test above shows;
    // one with a single table missing or misshapen is damaged. The line between the two cases runs
    // here.
    const char* damage[] = {
        "DROP TABLE game_record_ball; CREATE TABLE game_record_ball(what TEXT);",  // foreign
                                                                                   // columns
        "DROP TABLE game_record_input;",                                           // half a record
    };
    for (const char* d : damage) {
        // Each case starts from an empty directory and an empty list, otherwise the second would
        // find two stores moved aside and two warnings.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        warnings_.clear();
        open()->setInt(keys::SaveIdioma, 3);
        sql(d);
        auto store = open();
        EXPECT_EQ(movedAside(), 1) << d;
        // The 3 went away with the file that was moved aside, and a key that was never set reads
        // as 0.
        EXPECT_EQ(store->getInt(keys::SaveIdioma), 0) << "a clean store starts";
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find("game record"), std::string::npos) << warnings_[0];
        record::RecordJournal journal(*store);
        EXPECT_EQ(journal.count(), 0);
    }
}

TEST_F(RecordStore, ResumeContinuesItsRecordAndRepeatStartsANewOne) {
    constexpr int kBalls = 5;
    int64_t id = 0;
    std::vector<int> first;
    app::HeadlessGame::Options o;
    o.storeFile = file_;
    o.fixedVoices = true;
    {
        o.seed = 3;
        app::HeadlessGame game(o);
        // The closing brace of this block ends the first game and lets go of the store file before
        // the second game opens it.
        first = playRangeGame(game, kBalls, 2);  // two balls, then the app closes
        ASSERT_EQ(first.size(), 2u);
        id = game.recorder()->currentGame();
        auto rec = game.recorder()->journal().load(id);
        ASSERT_TRUE(rec);
        EXPECT_FALSE(rec->finished);
        ASSERT_EQ(rec->balls.size(), 2u);
        EXPECT_EQ(rec->balls[0].ball, first[0]);
        EXPECT_EQ(rec->balls[1].ball, first[1]);
        EXPECT_EQ(rec->balls[1].position, 2);
        EXPECT_LT(rec->balls[0].tick, rec->balls[1].tick);
        EXPECT_LT(rec->balls[0].gameTime, rec->balls[1].gameTime);
    }
    {
        // The options are reused with the seed alone changed, so the second game opens the same
        // store file with 4 in place of 3.
        o.seed = 4;
        app::HeadlessGame game(o);
        // Set before the scene loads, this key makes the load take up the saved game; the id
        // compared below would otherwise be a new one.
        game.key(keys::SaveContinuar, 1);
        ASSERT_TRUE(game.load("juego"));
        EXPECT_EQ(game.recorder()->currentGame(), id)
            << "a resumed game goes on with its own record";
        // Parts count from 0: the balls of the first run belong to part 0 and those after the
        // resume to part 1, which gives two parts in all and part 1 on the last ball.
        EXPECT_EQ(game.recorder()->currentPart(), 1);
        game.simulate(8);
        ASSERT_TRUE(game.find("btnAutoImg")->get<engine::Button>()->press());
        ASSERT_TRUE(game.runUntil([] { return Cuenco::cuentaBolas >= kBalls; }, 900));
        ASSERT_TRUE(runToGameOver(game));
        auto rec = game.recorder()->journal().load(id);
        ASSERT_TRUE(rec);
        EXPECT_TRUE(rec->finished);
        ASSERT_EQ(rec->balls.size(), static_cast<size_t>(kBalls));
        ASSERT_EQ(rec->parts.size(), 2u);
        // The saved game flags each drawn number under its own key, with no order, so the two are
        // compared as sets. A number recorded twice would leave onRecord with four entries
        // although the record holds five balls.
        std::set<int> stored;
        for (int n = 1; n <= kBalls; ++n)
            if (game.store().getInt(keys::ContinuaNumero(n)) == 1) stored.insert(n);
        std::set<int> onRecord;
        for (const auto& b : rec->balls) onRecord.insert(b.ball);
        EXPECT_EQ(stored, onRecord);
        EXPECT_EQ(rec->balls.back().part, 1);
        // Both parts replay, each from the settings it started from.
        const auto r = app::DrawVerifier::verify(*rec, record::GameRecorder::thisBuild());
        EXPECT_EQ(r.verdict, app::DrawVerifier::Result::Verdict::Verified) << r.message;

        // Repeat: a new record.
        game.find("btnFinJuego")->get<engine::Button>()->press();
        // One press may not be enough, so it is repeated each frame, for 600 frames at most, until
        // a new record is current or the scene has changed. The button is looked up afresh after
        // every frame since it may be gone by then, and the id is checked again so that a game
        // just begun does not get a press meant for the old one.
        for (int i = 0;
             i < 600 && game.scene().name() == "juego" && game.recorder()->currentGame() == id;
             ++i) {
            game.frame();
            if (engine::Object* again = game.find("btnFinJuego");
                again && game.recorder()->currentGame() == id)
                again->get<engine::Button>()->press();
        }
        EXPECT_NE(game.recorder()->currentGame(), id);
        EXPECT_EQ(game.recorder()->currentPart(), 0);
        // Two records after three starts: the resume added a part to the first and no record of
        // its own.
        EXPECT_EQ(game.recorder()->journal().count(), 2);
    }
}

TEST_F(RecordStore, HistoryReadsAPageAtATimeNewestFirst) {
    auto store = open();
    record::RecordJournal journal(*store);
    for (int i = 0; i < 250; ++i) {
        record::GameRecord g;
        char when[32];
        // Game i starts i seconds after midnight, so the last, 249, reads 00:04:09. With every
        // field at a fixed width, comparing the strings compares the times, which the ordering
        // check below relies on.
        std::snprintf(when, sizeof when, "2026-01-01T00:%02d:%02d.000Z", i / 60, i % 60);
        g.startedUtc = when;
        g.ballSet = "90";
        journal.startGame(g, record::RecordPart{0, when, ""});
    }
    store->commitPending();
    EXPECT_EQ(journal.count(), 250);
    const auto page = journal.list(0, 20);
    ASSERT_EQ(page.size(), 20u);
    EXPECT_EQ(page.front().startedUtc, "2026-01-01T00:04:09.000Z");
    for (size_t i = 1; i < page.size(); ++i) EXPECT_GT(page[i - 1].startedUtc, page[i].startedUtc);
    // The arguments are an offset and a page size: skipping 240 of 250 leaves 10 although 20 are
    // asked for, and the last of them is game 0, the oldest.
    EXPECT_EQ(journal.list(240, 20).size(), 10u);
    EXPECT_EQ(journal.list(240, 20).back().startedUtc, "2026-01-01T00:00:00.000Z");
}

TEST_F(RecordStore, ExportIntoAFolderThatCannotBeWrittenSaysSoAndLosesNothing) {
    {
        auto store = open();
        record::RecordJournal journal(*store);
        record::GameRecord g;
        g.startedUtc = "2026-01-01T00:00:00.000Z";
        g.ballSet = "75";
        const int64_t id = journal.startGame(g, record::RecordPart{0, g.startedUtc, ""});
        record::RecordBall b;
        b.position = 1;
        b.ball = 7;
        b.calledUtc = g.startedUtc;
        journal.addBall(id, b, false);
        store->commitPending();
    }
    // A path under a plain file: no one, root included, can write there.
    std::ofstream(dir_ / "plain") << "x";
    const fs::path blocked = dir_ / "plain" / "exports";
    // Capture has to begin before the command runs, and fetching the text ends it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RecordCli::run({"export", "--format", "csv", "--store", file_.string(), "--to",
                                   blocked.string()}),
              1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write in " + blocked.string()), std::string::npos) << err;
    // One newline in the whole output means that the failure is told in a single line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // The game is still on record and exports where it can be written.
    const fs::path out = dir_ / "out";
    fs::create_directories(out);
    testing::internal::CaptureStdout();
    EXPECT_EQ(app::RecordCli::run(
                  {"export", "--format", "csv", "--store", file_.string(), "--to", out.string()}),
              0);
    const std::string said = testing::internal::GetCapturedStdout();
    // The test does not know the name the export picks, so it first makes sure that the folder
    // holds exactly one file and then takes that entry as the one written.
    ASSERT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
    const fs::path written = fs::directory_iterator(out)->path();
    EXPECT_NE(said.find(written.string()), std::string::npos) << "the path is shown";
    std::ifstream in(written);
    std::string header, row;
    std::getline(in, header);
    std::getline(in, row);
    EXPECT_EQ(header.rfind("game,started_utc,set,", 0), 0u);
    // Position 1 and ball 7 stand side by side in the row, as they were added above.
    EXPECT_NE(row.find(",1,7,"), std::string::npos) << row;
}

}  // namespace
}  // namespace tombola::test

namespace tombola::test {
namespace {

TEST(RecordCommitment, ShownOnTheGameScreenUntilTheFirstBall) {
    app::HeadlessGame::Options o;
    o.seed = 9;
    o.fixedVoices = true;
    app::HeadlessGame game(o);
    storeRangeGame(game, 5);
    ASSERT_TRUE(game.load("juego"));
    engine::Object* label = game.find(record::GameRecorder::kCommitmentLabel);
    ASSERT_NE(label, nullptr);
    // Read while no ball is out, so the label can be compared with the code of the game about to
    // be played.
    const std::string commitment = game.recorder()->currentCommitment();
    EXPECT_EQ(commitment.size(), 12u);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(label->get<engine::Text>()->content, "Draw code " + commitment);
    game.simulate(8);
    ASSERT_TRUE(game.find("btnAutoImg")->get<engine::Button>()->press());
    // The label goes with the first ball, so waiting for a count of one is enough; the scene stays
    // loaded, which keeps the label pointer good for the check below.
    ASSERT_TRUE(game.runUntil([] { return Cuenco::cuentaBolas >= 1; }, 120));
    EXPECT_FALSE(label->activeSelf()) << "the draw has begun";
}

}  // namespace
}  // namespace tombola::test
