/*
 * Reads committed games from the settings database with one query for each table. Each method
 * fetches the database handle from the store anew and returns an empty result when there is none
 * or the query cannot be prepared, so callers cannot tell those cases from having no data.
 * newestUnfinished() only finds an id and leaves the reading to load(), which fills the game's
 * head first and then its parts, balls and inputs.
 */
#include "record/record_reader.hpp"

#include <sqlite3.h>

#include "engine/store/sql_statement.hpp"

namespace tombola::record {

using engine::sql::columnText;
using engine::sql::prepare;
using engine::sql::Statement;

namespace {

// Every row of one of the game's tables, in the order `sql` gives (the game's
// id is its one parameter), each read by `row` into `out`.
template <typename T, typename ReadRow>
void readRowsOf(sqlite3* db, int64_t game, const char* sql, std::vector<T>& out, ReadRow row) {
    // If the query cannot be prepared, `out` stays as it was and load() still returns the game,
    // with that list empty.
    Statement s = prepare(db, sql);
    if (!s) return;
    // Parameters are numbered from 1, but the columns read by the row functions from 0.
    sqlite3_bind_int64(s.get(), 1, game);
    while (sqlite3_step(s.get()) == SQLITE_ROW) out.push_back(row(s.get()));
}

}  // namespace

std::vector<GameSummary> RecordReader::list(int offset, int limit) const {
    std::vector<GameSummary> out;
    sqlite3* db = store_.database();
    if (!db) return out;
    // The id settles the order of games that started at the same time, so pages do not overlap or
    // skip one while the table is unchanged.
    Statement s = prepare(db,
                          "SELECT id, started_utc, ball_set, balls, finished FROM game_record "
                          "ORDER BY started_utc DESC, id DESC LIMIT ? OFFSET ?");
    if (!s) return out;
    // The limit is bound first, the reverse of the argument order. list(20, 10) skips the 20
    // newest games and returns the next ten.
    sqlite3_bind_int(s.get(), 1, limit);
    sqlite3_bind_int(s.get(), 2, offset);
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        GameSummary g;
        g.id = sqlite3_column_int64(s.get(), 0);
        g.startedUtc = columnText(s.get(), 1);
        g.ballSet = columnText(s.get(), 2);
        g.ballCount = sqlite3_column_int(s.get(), 3);
        g.finished = sqlite3_column_int(s.get(), 4) != 0;
        out.push_back(std::move(g));
    }
    return out;
}

int RecordReader::count() const {
    sqlite3* db = store_.database();
    if (!db) return 0;
    Statement s = prepare(db, "SELECT count(*) FROM game_record");
    return s && sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : 0;
}

// Returns nothing for an unknown id. The column numbers below follow the order of the SELECT, so a
// column added in the middle shifts all those after it.
std::optional<GameRecord> RecordReader::load(int64_t id) const {
    sqlite3* db = store_.database();
    if (!db) return std::nullopt;
    Statement s = prepare(
        db,
        "SELECT id, started_utc, ball_set, language, build, seed, commitment, finished, balls "
        "FROM game_record WHERE id = ?");
    if (!s) return std::nullopt;
    sqlite3_bind_int64(s.get(), 1, id);
    if (sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    GameRecord g;
    g.id = sqlite3_column_int64(s.get(), 0);
    g.startedUtc = columnText(s.get(), 1);
    g.ballSet = columnText(s.get(), 2);
    g.language = columnText(s.get(), 3);
    g.build = columnText(s.get(), 4);
    // Filled in for an unfinished game too; it is RecordFormat that holds the seed back on export.
    g.seed = columnText(s.get(), 5);
    g.commitment = columnText(s.get(), 6);
    g.finished = sqlite3_column_int(s.get(), 7) != 0;
    // Comes from the game's own row, not from the number of ball rows read below.
    g.ballCount = sqlite3_column_int(s.get(), 8);

    readRowsOf(
        db, id,
        "SELECT part, started_utc, settings FROM game_record_part WHERE game = ? ORDER BY part",
        g.parts, [](sqlite3_stmt* p) {
            // Built by position, so this depends on the order of RecordPart's fields.
            return RecordPart{sqlite3_column_int(p, 0), columnText(p, 1), columnText(p, 2)};
        });
    // Sorting by position restores the drawing order, which SQL does not promise without ORDER BY.
    readRowsOf(db, id,
               "SELECT position, ball, part, tick, game_time, called_utc FROM game_record_ball "
               "WHERE game = ? ORDER BY position",
               g.balls, [](sqlite3_stmt* b) {
                   RecordBall r;
                   r.position = sqlite3_column_int(b, 0);
                   r.ball = sqlite3_column_int(b, 1);
                   r.part = sqlite3_column_int(b, 2);
                   r.tick = sqlite3_column_int64(b, 3);
                   r.gameTime = sqlite3_column_double(b, 4);
                   r.calledUtc = columnText(b, 5);
                   return r;
               });
    readRowsOf(db, id,
               "SELECT seq, part, tick, phase, action, target, value FROM game_record_input "
               "WHERE game = ? ORDER BY seq",
               g.inputs, [](sqlite3_stmt* in) {
                   RecordInput r;
                   r.seq = sqlite3_column_int(in, 0);
                   r.part = sqlite3_column_int(in, 1);
                   r.tick = sqlite3_column_int64(in, 2);
                   r.phase = sqlite3_column_int(in, 3);
                   r.action = columnText(in, 4);
                   r.target = columnText(in, 5);
                   r.value = sqlite3_column_double(in, 6);
                   return r;
               });
    return g;
}

std::optional<GameRecord> RecordReader::newestUnfinished() const {
    sqlite3* db = store_.database();
    if (!db) return std::nullopt;
    // Newest here means the highest id, whereas list() goes by start time first.
    Statement s =
        prepare(db, "SELECT id FROM game_record WHERE finished = 0 ORDER BY id DESC LIMIT 1");
    // No row means that no game is open.
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    return load(sqlite3_column_int64(s.get(), 0));
}

}  // namespace tombola::record
