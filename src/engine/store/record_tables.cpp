#include "engine/store/record_tables.hpp"
#include "engine/store/sql_statement.hpp"

#include <sqlite3.h>

#include <array>
#include <set>
#include <string_view>

namespace tombola::engine {

namespace {

struct Table {
    const char* name;
    const char* sql;
    std::array<const char*, 10> columns;  // null-terminated when shorter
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
     {"id", "started_utc", "ball_set", "language", "build", "seed", "commitment", "finished", "balls", nullptr}},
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

}  // namespace

std::string RecordTables::create(sqlite3* db) {
    std::string sql = "BEGIN IMMEDIATE;";
    for (const Table& t : kTables) sql += std::string(t.sql) + ";";
    sql += "CREATE INDEX game_record_newest ON game_record(started_utc DESC, id DESC);COMMIT;";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return {};
    std::string error = sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return error.empty() ? "unknown error" : error;
}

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
            if (const auto* c = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0))) have.emplace(c);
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

}  // namespace tombola::engine
