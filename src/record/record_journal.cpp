/*
 * Queues the rows of a game being played and writes them when the settings store commits. The
 * start and add methods only append to pending_; writePending() then writes the queue inside the
 * store's transaction, and committed() removes what was written. Until then the rows stay queued,
 * so a failed attempt is repeated from the first row. Queue order is also write order, which puts
 * a game's row before its parts, balls and inputs. Reading is passed on to RecordReader and does
 * not see the queue.
 */
#include "record/record_journal.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <type_traits>

#include "engine/store/sql_statement.hpp"
#include "record/record_reader.hpp"

namespace tombola::record {

using engine::sql::bindText;
using engine::sql::prepare;
using engine::sql::Statement;
using engine::sql::stepDone;

RecordJournal::RecordJournal(engine::SettingsStore& store) : store_(store) {
    store_.setCompanion(this);
}

// Commits while still registered, since the store could no longer reach the queue after the second
// call. The store must therefore outlive the journal.
RecordJournal::~RecordJournal() {
    store_.commitPending();
    store_.setCompanion(nullptr);
}

// Asks the database for the highest id once and counts on in memory after that: with 41 on disk it
// gives 42, then 43 without a query. An empty table starts at 1.
int64_t RecordJournal::nextGameId() const {
    // Ids of games queued but not yet on disk count too.
    if (lastId_ == 0)
        if (sqlite3* db = store_.database())
            if (Statement s = prepare(db, "SELECT coalesce(max(id), 0) FROM game_record");
                s && sqlite3_step(s.get()) == SQLITE_ROW)
                lastId_ = sqlite3_column_int64(s.get(), 0);
    return ++lastId_;
}

int64_t RecordJournal::startGame(const GameRecord& head, const RecordPart& first) {
    // Zero means that nothing is recorded. The other queueing methods ignore an id of zero, so
    // callers can pass it on unchecked.
    if (!available()) return 0;
    NewGame g{head, first};
    g.head.id = nextGameId();
    pending_.emplace_back(g);
    return g.head.id;
}

void RecordJournal::startPart(int64_t game, const RecordPart& part) {
    if (available() && game > 0) pending_.emplace_back(NewPart{game, part});
}

void RecordJournal::addBall(int64_t game, const RecordBall& ball, bool finishes) {
    if (available() && game > 0) pending_.emplace_back(NewBall{game, ball, finishes});
}

void RecordJournal::addInput(int64_t game, const RecordInput& input) {
    if (available() && game > 0) pending_.emplace_back(NewInput{game, input});
}

// Writes one queued row, with a branch for each kind, and returns false as soon as a statement
// fails. It opens no transaction of its own; undoing a half-written queue is up to the caller's.
bool RecordJournal::write(sqlite3* db, const Row& row) {
    if (const auto* g = std::get_if<NewGame>(&row)) {
        Statement s = prepare(
            db,
            "INSERT INTO game_record(id, started_utc, ball_set, language, build, seed, commitment, "
            "finished, balls) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)");
        if (!s) return false;
        sqlite3_bind_int64(s.get(), 1, g->head.id);
        bindText(s.get(), 2, g->head.startedUtc);
        bindText(s.get(), 3, g->head.ballSet);
        bindText(s.get(), 4, g->head.language);
        bindText(s.get(), 5, g->head.build);
        bindText(s.get(), 6, g->head.seed);
        bindText(s.get(), 7, g->head.commitment);
        if (!stepDone(s.get())) return false;
        // The first part goes through the same code as later parts, within this one queue entry.
        return write(db, NewPart{g->head.id, g->first});
    }
    if (const auto* p = std::get_if<NewPart>(&row)) {
        // OR REPLACE lets a part written again take the place of the row with the same key; a new
        // game uses a plain INSERT, so a repeated key there fails.
        Statement s = prepare(db,
                              "INSERT OR REPLACE INTO game_record_part(game, part, started_utc, "
                              "settings) VALUES (?, ?, ?, ?)");
        if (!s) return false;
        sqlite3_bind_int64(s.get(), 1, p->game);
        sqlite3_bind_int(s.get(), 2, p->part.part);
        bindText(s.get(), 3, p->part.startedUtc);
        bindText(s.get(), 4, p->part.settings);
        return stepDone(s.get());
    }
    if (const auto* b = std::get_if<NewBall>(&row)) {
        Statement s = prepare(
            db,
            "INSERT OR REPLACE INTO game_record_ball(game, position, ball, part, tick, game_time, "
            "called_utc) VALUES (?, ?, ?, ?, ?, ?, ?)");
        if (!s) return false;
        sqlite3_bind_int64(s.get(), 1, b->game);
        sqlite3_bind_int(s.get(), 2, b->ball.position);
        sqlite3_bind_int(s.get(), 3, b->ball.ball);
        sqlite3_bind_int(s.get(), 4, b->ball.part);
        sqlite3_bind_int64(s.get(), 5, b->ball.tick);
        sqlite3_bind_double(s.get(), 6, b->ball.gameTime);
        bindText(s.get(), 7, b->ball.calledUtc);
        if (!stepDone(s.get())) return false;
        // The ball count is taken from the position, so writing the ball at position 12 sets it to
        // 12. max() keeps a finished game finished if a later ball arrives without the flag.
        Statement u = prepare(
            db, "UPDATE game_record SET balls = ?, finished = max(finished, ?) WHERE id = ?");
        if (!u) return false;
        sqlite3_bind_int(u.get(), 1, b->ball.position);
        sqlite3_bind_int(u.get(), 2, b->finishes ? 1 : 0);
        sqlite3_bind_int64(u.get(), 3, b->game);
        return stepDone(u.get());
    }
    // Input is the one kind left, so this get cannot throw.
    const auto& in = std::get<NewInput>(row);
    Statement s = prepare(db,
                          "INSERT OR REPLACE INTO game_record_input(game, seq, part, tick, phase, "
                          "action, target, value) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    if (!s) return false;
    sqlite3_bind_int64(s.get(), 1, in.game);
    sqlite3_bind_int(s.get(), 2, in.input.seq);
    sqlite3_bind_int(s.get(), 3, in.input.part);
    sqlite3_bind_int64(s.get(), 4, in.input.tick);
    sqlite3_bind_int(s.get(), 5, in.input.phase);
    bindText(s.get(), 6, in.input.action);
    bindText(s.get(), 7, in.input.target);
    sqlite3_bind_double(s.get(), 8, in.input.value);
    return stepDone(s.get());
}

bool RecordJournal::writePending(sqlite3* db) {
    // Remembers how many rows this transaction takes, so that committed() leaves alone any queued
    // after this point.
    writing_ = pending_.size();
    for (size_t i = 0; i < writing_; ++i)
        if (!write(db, pending_[i])) return false;
    return true;
}

// Lists each game with queued rows once, in the order it first appears in the queue.
std::vector<int64_t> RecordJournal::pendingGames() const {
    std::vector<int64_t> games;
    for (const Row& row : pending_) {
        const int64_t game = std::visit(
            [](const auto& r) -> int64_t {
                // A new game carries its id in its head, while the other kinds have a field for
                // it.
                if constexpr (std::is_same_v<std::decay_t<decltype(r)>, NewGame>)
                    return r.head.id;
                else
                    return r.game;
            },
            row);
        if (std::find(games.begin(), games.end(), game) == games.end()) games.push_back(game);
    }
    return games;
}

void RecordJournal::committed() {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(writing_));
    // Back to zero, so a second call without a new write removes nothing.
    writing_ = 0;
}

std::vector<GameSummary> RecordJournal::list(int offset, int limit) const {
    return RecordReader(store_).list(offset, limit);
}
int RecordJournal::count() const { return RecordReader(store_).count(); }
std::optional<GameRecord> RecordJournal::load(int64_t id) const {
    return RecordReader(store_).load(id);
}
std::optional<GameRecord> RecordJournal::newestUnfinished() const {
    return RecordReader(store_).newestUnfinished();
}

}  // namespace tombola::record
