/*
 * Keeps one description of the four record tables and builds the SQL for creating, checking,
 * reading and replacing them from it, so a column must be added to both the CREATE text and the
 * column list. create() and check() serve the opening of a store. rowsOf() and replaceGames() are
 * the way out and back in: rows leave as untyped values in column-list order and return in that
 * same order, tied to a game by their first value. Nothing is kept between calls; the connection,
 * and for replaceGames() the transaction, belong to the caller.
 */
#include "engine/store/record_tables.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "engine/store/sql_statement.hpp"

namespace tombola::engine {

namespace {

struct Table {
    const char* name;
    const char* sql;
    std::array<const char*, 10> columns;  // null-terminated when shorter; the first names the game

    // Counts up to the first null, so {"game", "part", "started_utc", "settings", nullptr} gives
    // 4; without a null it would give the full 10.
    [[nodiscard]] size_t columnCount() const {
        return static_cast<size_t>(std::find(columns.begin(), columns.end(), nullptr) -
                                   columns.begin());
    }
    [[nodiscard]] std::string columnList() const {
        std::string out;
        for (size_t i = 0; i < columnCount(); ++i) out += (i ? ", " : "") + std::string(columns[i]);
        return out;
    }
};

// Times are ISO 8601 UTC text; the seed and commitment are lower-case hex.
const std::array<Table, 4> kTables = {{
    {"game_record",
     "CREATE TABLE game_record("
     "  id INTEGER PRIMARY KEY,"
     "  started_utc TEXT NOT NULL,"
     "  ball_set TEXT NOT NULL,"
     "  language TEXT NOT NULL,"
     "  build TEXT NOT NULL,"
     "  seed TEXT NOT NULL,"
     "  commitment TEXT NOT NULL,"
     "  finished INTEGER NOT NULL DEFAULT 0,"
     "  balls INTEGER NOT NULL DEFAULT 0)",
     {"id", "started_utc", "ball_set", "language", "build", "seed", "commitment", "finished",
      "balls", nullptr}},
    {"game_record_part",
     "CREATE TABLE game_record_part("
     "  game INTEGER NOT NULL,"
     "  part INTEGER NOT NULL,"
     "  started_utc TEXT NOT NULL,"
     "  settings TEXT NOT NULL,"
     "  PRIMARY KEY(game, part)) WITHOUT ROWID",
     {"game", "part", "started_utc", "settings", nullptr}},
    {"game_record_ball",
     "CREATE TABLE game_record_ball("
     "  game INTEGER NOT NULL,"
     "  position INTEGER NOT NULL,"
     "  ball INTEGER NOT NULL,"
     "  part INTEGER NOT NULL,"
     "  tick INTEGER NOT NULL,"
     "  game_time REAL NOT NULL,"
     "  called_utc TEXT NOT NULL,"
     "  PRIMARY KEY(game, position)) WITHOUT ROWID",
     {"game", "position", "ball", "part", "tick", "game_time", "called_utc", nullptr}},
    {"game_record_input",
     "CREATE TABLE game_record_input("
     "  game INTEGER NOT NULL,"
     "  seq INTEGER NOT NULL,"
     "  part INTEGER NOT NULL,"
     "  tick INTEGER NOT NULL,"
     "  phase INTEGER NOT NULL,"
     "  action TEXT NOT NULL,"
     "  target TEXT NOT NULL,"
     "  value REAL NOT NULL,"
     "  PRIMARY KEY(game, seq)) WITHOUT ROWID",
     {"game", "seq", "part", "tick", "phase", "action", "target", "value", nullptr}},
}};

// Compares the characters, not the pointers, so a name read from a snapshot matches. The result
// points into the constant array and stays valid.
const Table* tableNamed(std::string_view name) {
    for (const Table& t : kTables)
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace

// Runs everything as one script in one transaction, so a failure leaves none of the tables behind.
// The connection must not be inside a transaction already, since SQLite does not nest BEGIN.
std::string RecordTables::create(sqlite3* db) {
    std::string sql = "BEGIN IMMEDIATE;";
    for (const Table& t : kTables) sql += std::string(t.sql) + ";";
    // The id settles the order of games whose start times are equal.
    sql += "CREATE INDEX game_record_newest ON game_record(started_utc DESC, id DESC);COMMIT;";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return {};
    // Copied before the ROLLBACK, which would overwrite the connection's message.
    std::string error = sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    // An empty string means success to the caller, so a failure must return some text.
    return error.empty() ? "unknown error" : error;
}

// Counts the tables found: 0 is Missing, 1 to 3 is Foreign, 4 is Ok. Extra columns are accepted
// and column types are not compared; a lacking column makes the layout Foreign at once. `why` is
// set for Foreign alone.
RecordTables::State RecordTables::check(sqlite3* db, std::string& why) {
    int present = 0;
    for (const Table& t : kTables) {
        const std::string sql = std::string("SELECT name FROM pragma_table_info('") + t.name + "')";
        sql::Statement stmt = sql::prepare(db, sql.c_str());
        if (!stmt) {
            why = std::string("its table ") + t.name + " cannot be read";
            return State::Foreign;
        }
        std::set<std::string, std::less<>> have;
        while (sqlite3_step(stmt.get()) == SQLITE_ROW)
            if (const auto* c = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)))
                have.emplace(c);
        stmt.reset();
        if (have.empty()) continue;
        ++present;
        for (const char* column : t.columns) {
            if (column == nullptr) break;
            if (have.count(std::string_view(column)) == 0) {
                why = std::string("its game record table ") + t.name + " has an unknown layout";
                return State::Foreign;
            }
        }
    }
    if (present == 0) return State::Missing;
    if (present != static_cast<int>(kTables.size())) {
        why = "its game record is incomplete";
        return State::Foreign;
    }
    return State::Ok;
}

// Rows come grouped by table first, then in the order of `games`. restoreSnapshot() compares this
// result with a snapshot's rows as whole vectors, so a change to the row or column order would
// make equal records look different. A game without rows adds nothing.
std::vector<TableRow> RecordTables::rowsOf(sqlite3* db, const std::vector<std::int64_t>& games) {
    std::vector<TableRow> out;
    for (const Table& t : kTables) {
        // Every table's key starts with the game; the rest of it orders the rows.
        const std::string query = "SELECT " + t.columnList() + " FROM " + t.name + " WHERE " +
                                  t.columns[0] + " = ? ORDER BY " + t.columns[0] + ", " +
                                  t.columns[1];
        sql::Statement stmt = sql::prepare(db, query.c_str());
        if (!stmt) return {};
        const int columns = static_cast<int>(t.columnCount());
        for (std::int64_t game : games) {
            // The statement is reused for the next game, and SQLite refuses a new binding on a
            // statement that has been stepped but not reset.
            sqlite3_reset(stmt.get());
            sqlite3_bind_int64(stmt.get(), 1, game);
            int rc = 0;
            while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
                TableRow row{t.name, {}};
                for (int c = 0; c < columns; ++c) {
                    switch (sqlite3_column_type(stmt.get(), c)) {
                        case SQLITE_INTEGER:
                            row.values.emplace_back(
                                std::int64_t{sqlite3_column_int64(stmt.get(), c)});
                            break;
                        case SQLITE_FLOAT:
                            row.values.emplace_back(sqlite3_column_double(stmt.get(), c));
                            break;
                        case SQLITE_NULL:
                            row.values.emplace_back(std::monostate{});
                            break;
                        // Text and blobs both land here. The text is fetched before its byte
                        // count, so the count is that of the converted text, and passing it
                        // explicitly keeps any embedded NUL.
                        default: {
                            const auto* text =
                                reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), c));
                            row.values.emplace_back(std::string(
                                text ? text : "",
                                static_cast<size_t>(sqlite3_column_bytes(stmt.get(), c))));
                        }
                    }
                }
                out.push_back(std::move(row));
            }
            // The loop also ends on an error; the rows gathered so far are then dropped, so a
            // partial record is not taken for a whole one.
            if (rc != SQLITE_DONE) return {};
        }
    }
    return out;
}

// Checks the row's shape before looking at its game: a game_record_part row of four values
// starting with the integer 7 gives 7, one of three values gives 0. The size check also guarantees
// that front() exists. Zero and negative ids count as no game.
std::int64_t RecordTables::gameOf(const TableRow& row) {
    const Table* t = tableNamed(row.table);
    if (!t || row.values.size() != t->columnCount()) return 0;
    const auto* game = std::get_if<std::int64_t>(&row.values.front());
    return game && *game > 0 ? *game : 0;
}

// Works in three passes: validate all rows, delete their games, insert the rows. A refusal by
// SQLite can come after the deletes, so on false the caller has to roll back, as
// SettingsStore::flush() does.
bool RecordTables::replaceGames(sqlite3* db, const std::vector<TableRow>& rows) {
    // A set, because a game usually has many rows and needs deleting once.
    std::set<std::int64_t> games;
    for (const TableRow& row : rows) {
        const std::int64_t game = gameOf(row);
        if (game == 0) return false;
        games.insert(game);
    }
    // Deletes from all four tables, whichever of them `rows` mentions, so `rows` must hold the
    // whole record of a game or the rest of it is lost.
    for (const Table& t : kTables) {
        const std::string query =
            std::string("DELETE FROM ") + t.name + " WHERE " + t.columns[0] + " = ?";
        sql::Statement stmt = sql::prepare(db, query.c_str());
        if (!stmt) return false;
        for (std::int64_t game : games) {
            sqlite3_reset(stmt.get());
            sqlite3_bind_int64(stmt.get(), 1, game);
            if (!sql::stepDone(stmt.get())) return false;
        }
    }
    for (const TableRow& row : rows) {
        // Only the tables' own names and columns go into the statement; the
        // values are bound.
        const Table& t = *tableNamed(row.table);
        std::string query =
            std::string("INSERT OR REPLACE INTO ") + t.name + "(" + t.columnList() + ") VALUES (";
        // One placeholder a value: four values give "?, ?, ?, ?". The count equals that of the
        // column list, as gameOf() checked.
        for (size_t i = 0; i < row.values.size(); ++i) query += i ? ", ?" : "?";
        query += ")";
        sql::Statement stmt = sql::prepare(db, query.c_str());
        if (!stmt) return false;
        for (size_t i = 0; i < row.values.size(); ++i) {
            // SQLite numbers its parameters from 1.
            const int index = static_cast<int>(i) + 1;
            const SqlValue& v = row.values[i];
            if (const auto* n = std::get_if<std::int64_t>(&v))
                sqlite3_bind_int64(stmt.get(), index, *n);
            else if (const auto* d = std::get_if<double>(&v))
                sqlite3_bind_double(stmt.get(), index, *d);
            else if (const auto* text = std::get_if<std::string>(&v))
                sql::bindText(stmt.get(), index, *text);
            else
                sqlite3_bind_null(stmt.get(), index);
        }
        if (!sql::stepDone(stmt.get())) return false;
    }
    return true;
}

}  // namespace tombola::engine
