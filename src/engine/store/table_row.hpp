#pragma once
// One row of a table of the settings database, its values in the table's
// column order, each as SQLite holds it.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tombola::engine {

using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

struct TableRow {
    std::string table;
    std::vector<SqlValue> values;
    bool operator==(const TableRow&) const = default;
};

}  // namespace tombola::engine
