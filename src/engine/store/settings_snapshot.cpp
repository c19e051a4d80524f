#include "engine/store/settings_snapshot.hpp"

#include <bit>
#include <charconv>

namespace tombola::engine {

namespace {

// One row a line: "<i|f> <key length> <key> <value>\n". The key's length comes
// first so that a key may hold spaces or line breaks. The text starts with a
// version line and ends with "end\n", so a cut-off copy is recognised.
constexpr std::string_view kHeader = "tombola-settings 1\n";
constexpr std::string_view kEnd = "end\n";

template <typename T>
bool number(std::string_view& text, T& out, char stop) {
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || p == text.data() + text.size() || *p != stop) return false;
    text.remove_prefix(static_cast<std::size_t>(p - text.data()) + 1);
    return true;
}

}  // namespace

std::string SettingsSnapshot::write(const SettingsRows& rows) {
    std::string out(kHeader);
    for (const auto& [key, value] : rows) {
        const bool isInt = std::holds_alternative<std::int32_t>(value);
        out += isInt ? "i " : "f ";
        out += std::to_string(key.size());
        out += ' ';
        out += key;
        out += ' ';
        out += isInt ? std::to_string(std::get<std::int32_t>(value))
                     : std::to_string(std::bit_cast<std::uint32_t>(std::get<float>(value)));
        out += '\n';
    }
    out += kEnd;
    return out;
}

std::optional<SettingsRows> SettingsSnapshot::read(std::string_view text) {
    if (!text.starts_with(kHeader)) return std::nullopt;
    text.remove_prefix(kHeader.size());
    SettingsRows rows;
    while (text != kEnd) {
        if (text.size() < 2 || (text[0] != 'i' && text[0] != 'f') || text[1] != ' ') return std::nullopt;
        const bool isInt = text[0] == 'i';
        text.remove_prefix(2);
        std::size_t length = 0;
        if (!number(text, length, ' ') || length >= text.size() || text[length] != ' ') return std::nullopt;
        std::string key(text.substr(0, length));
        text.remove_prefix(length + 1);
        if (isInt) {
            std::int32_t v = 0;
            if (!number(text, v, '\n')) return std::nullopt;
            rows[std::move(key)] = v;
        } else {
            std::uint32_t bits = 0;
            if (!number(text, bits, '\n')) return std::nullopt;
            rows[std::move(key)] = std::bit_cast<float>(bits);
        }
    }
    return rows;
}

}  // namespace tombola::engine
