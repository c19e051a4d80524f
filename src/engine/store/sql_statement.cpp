/*
 * Thin wrappers over SQLite's C calls: prepare returns an owning handle, while the other helpers
 * borrow its raw pointer and never reset or finalize it.
 */
#include "engine/store/sql_statement.hpp"

#include <sqlite3.h>

namespace tombola::engine::sql {

void Finalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

Statement prepare(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* raw = nullptr;
    const int result = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc) *rc = result;
    if (result != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    // Blank or comment-only SQL gives SQLITE_OK yet null here, so only `rc` tells it from an
    // error.
    return Statement(raw);
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A view whose data() is null binds SQL NULL, not an empty string.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* statement, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return text ? std::string(text) : std::string();
}

bool stepDone(sqlite3_stmt* statement) {
    // A returned row (SQLITE_ROW) also counts as failure.
    return statement && sqlite3_step(statement) == SQLITE_DONE;
}

}  // namespace tombola::engine::sql
