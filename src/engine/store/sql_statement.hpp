#pragma once
// A prepared SQLite statement that finalizes itself, and the few calls every
// reader and writer of the settings database makes on one.

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tombola::engine::sql {

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// `sql` prepared on `db`; null when SQLite refuses it, its result code then in
// `rc` when one is asked for.
Statement prepare(sqlite3* db, const char* sql, int* rc = nullptr);

// Binds `text` to parameter `index` (from 1), copied, so it may go before the step.
void bindText(sqlite3_stmt* statement, int index, std::string_view text);
// Column `index` (from 0) of the current row as text; empty for NULL.
std::string columnText(sqlite3_stmt* statement, int index);
// Steps a statement that returns no rows; false when it fails (or is null).
bool stepDone(sqlite3_stmt* statement);

}  // namespace tombola::engine::sql
