// A game killed at random moments keeps its record and its saved game in
// agreement: each ball's row commits in the transaction that saved the ball.
// The binary plays an automatic range game headless and is killed with
// SIGKILL at a random point of its play; the store is checked, the game
// resumed for the next kill, and at the end played out here and its record,
// every part of it, replayed by verify.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>

#include "app/draw_verifier.hpp"
#include "app_process.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "engine/ui/button.hpp"
#include "headless_game.hpp"
#include "record/game_recorder.hpp"
#include "record/record_journal.hpp"

namespace tombola::test {
namespace {

namespace fs = std::filesystem;

constexpr int kBalls = 60;
constexpr int kKills = 20;

// Checks the newest game on record against the saved game; empty when they agree.
std::string agreement(const fs::path& store, std::optional<record::GameRecord>& rec) {
    auto st = engine::SettingsStore::open(store, [](std::string_view) {});
    record::RecordJournal journal(*st);
    const auto newest = journal.list(0, 1);
    if (newest.empty()) return "no game on record";
    rec = journal.load(newest.front().id);
    if (!rec) return "the newest game does not load";
    const int count = st->getInt(keys::ContinuaNumeroBolas);
    std::set<int> saved;
    for (int n = 1; n <= kBalls; ++n)
        if (st->getInt(keys::ContinuaNumero(n)) == 1) saved.insert(n);
    std::set<int> onRecord;
    for (size_t i = 0; i < rec->balls.size(); ++i) {
        if (rec->balls[i].position != static_cast<int>(i) + 1) return "ball positions have a gap";
        onRecord.insert(rec->balls[i].ball);
    }
    if (static_cast<int>(rec->balls.size()) != count || rec->ballCount != count)
        return "the saved game counts " + std::to_string(count) + " balls, the record " +
               std::to_string(rec->balls.size());
    if (saved != onRecord) return "the saved game and the record hold different balls";
    if (count > 0 && rec->balls.back().ball != st->getInt(keys::ContinuaUltima))
        return "the last ball differs";
    return {};
}

TEST(RecordKill, RecordAgreesWithTheSavedGameAfterEveryKill) {
    const fs::path dir =
        fs::temp_directory_path() / ("tombola-record-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path store = dir / "settings.db";
    std::mt19937 rng(2112);
    std::uniform_int_distribution<int> playFor(0, 90);  // game seconds of play before the kill
    const std::string press = "wait 7\npress btnAutoImg\n";
    const std::string fresh =
        "key timeScalaIni = 1\nkey SaveVelocidad = 2.0\nkey SaveNumeroBolas = 0\n"
        "key SaveBolaSelec = " +
        std::to_string(kBalls) + "\nkey SaveBolaSelecMin = 1\nkey SaveContinuar = 0\nload juego\n" +
        press;
    const std::string resume = "key SaveContinuar = 1\nload juego\n" + press;
    int64_t id = 0;
    for (int k = 0; k < kKills; ++k) {
        const fs::path script = dir / ("run" + std::to_string(k) + ".scn");
        // The kill comes once the line is out, wherever the game then is: the
        // child plays on at full speed while the line travels.
        std::ofstream(script) << (k == 0 ? fresh : resume) << "wait " << playFor(rng)
                              << "\nprint \"kill me\"\nwait 80000\n";
        bench::AppProcess app(TOMBOLA_BINARY, script, store, static_cast<unsigned long>(100 + k));
        ASSERT_TRUE(app.waitForOutput("kill me", 300)) << app.wait(5).output;
        app.kill(SIGKILL);
        const auto end = app.wait(30);
        ASSERT_TRUE(end.signalled) << end.output;
        std::optional<record::GameRecord> rec;
        const std::string fault = agreement(store, rec);
        ASSERT_EQ(fault, "") << "after kill " << k + 1;
        if (k == 0) id = rec->id;
        EXPECT_EQ(rec->id, id) << "every resume goes on with the same record";
        EXPECT_FALSE(rec->finished);
    }
    // The last resume plays to the end here, and the whole record replays.
    bench::HeadlessGame game(7, store);
    game.key(keys::SaveContinuar, 1);
    ASSERT_TRUE(game.load("juego"));
    game.simulate(7);
    ASSERT_TRUE(game.find("btnAutoImg")->get<engine::Button>()->press());
    ASSERT_TRUE(game.runUntil([] { return Cuenco::cuentaBolas >= kBalls; }, 60.0 * kBalls));
    game.simulate(10);
    auto rec = game.recorder()->journal().load(id);
    ASSERT_TRUE(rec);
    EXPECT_TRUE(rec->finished);
    EXPECT_EQ(rec->balls.size(), static_cast<size_t>(kBalls));
    EXPECT_EQ(rec->parts.size(), static_cast<size_t>(kKills + 1));
    const auto beforeLast = std::count_if(rec->balls.begin(), rec->balls.end(),
                                          [](const auto& b) { return b.part < kKills; });
    EXPECT_GT(beforeLast, kKills / 2) << "the killed runs drew balls of their own";
    const auto r = app::DrawVerifier::verify(*rec, record::GameRecorder::thisBuild());
    EXPECT_EQ(r.verdict, app::DrawVerifier::Result::Verdict::Verified) << r.message;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tombola::test
