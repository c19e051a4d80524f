#pragma once
// The game record's tables, which live in the settings database beside the
// key-value table: one row a game, one a part of a game played in one run
// (a resumed game has several), one a ball drawn and one an input given.

#include <string>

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
};

}  // namespace tombola::engine
