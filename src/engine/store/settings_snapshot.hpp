#pragma once
// Every row of the settings store, and the game record's rows of the games
// written lately, as one piece of text, and back. The browser build keeps
// such a snapshot beside the database file (see WebStorageSync); the text is
// exact: a float travels as its bits, a key or a text as its bytes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/store/table_row.hpp"

namespace tombola::engine {

using SettingsRows = std::map<std::string, std::variant<std::int32_t, float>, std::less<>>;

struct StoreSnapshot {
    SettingsRows settings;
    // The record's rows of the games it carries, whole.
    std::vector<TableRow> record;
};

class SettingsSnapshot {
  public:
    static std::string write(const SettingsRows& rows, const std::vector<TableRow>& record = {});
    // Empty when the text is not a whole snapshot: a torn or foreign one is
    // not half applied. A snapshot of the first version carries settings only.
    static std::optional<StoreSnapshot> read(std::string_view text);
};

}  // namespace tombola::engine
