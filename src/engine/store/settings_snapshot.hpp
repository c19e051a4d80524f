#pragma once
// Every row of the settings store as one piece of text, and back. The browser
// build keeps such a snapshot beside the database file (see WebStorageSync);
// the text is exact: a float travels as its bits, a key as its bytes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tombola::engine {

using SettingsRows = std::map<std::string, std::variant<std::int32_t, float>, std::less<>>;

class SettingsSnapshot {
public:
    static std::string write(const SettingsRows& rows);
    // Empty when the text is not a whole snapshot: a torn or foreign one is
    // not half applied.
    static std::optional<SettingsRows> read(std::string_view text);
};

}  // namespace tombola::engine
