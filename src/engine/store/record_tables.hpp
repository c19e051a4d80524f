#pragma once
// The game record's tables, which live in the settings database beside the
// key-value table: one row a game, one a part of a game played in one run
// (a resumed game has several), one a ball drawn and one an input given.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/table_row.hpp"

struct sqlite3;

namespace tombola::engine {

class RecordTables {
  public:
    enum class State { Ok, Missing, Foreign };

    // Creates the tables (none may exist yet); the error text, empty on success.
    static std::string create(sqlite3* db);
    // Whether the tables are there with the columns this build writes; `why`
    // says what is wrong with a foreign layout.
    static State check(sqlite3* db, std::string& why);

    // Every row of the record of each game in `games`, table by table, each
    // table's rows in key order; empty when they cannot be read.
    static std::vector<TableRow> rowsOf(sqlite3* db, const std::vector<std::int64_t>& games);
    // The game a row of any record table belongs to; 0 for a row that is not one.
    static std::int64_t gameOf(const TableRow& row);
    // Puts `rows` in place of what the database holds of their games, inside
    // the caller's transaction. False, writing nothing of a row, when a row
    // is not one of these tables' (unknown table, wrong number of values, no
    // game) or SQLite refuses it.
    static bool replaceGames(sqlite3* db, const std::vector<TableRow>& rows);
};

}  // namespace tombola::engine
