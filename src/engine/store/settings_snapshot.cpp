/*
 * Turns the store's settings and record rows into one text and parses it back, checking the form
 * strictly. Writing appends each field with its length or separator; reading takes the same fields
 * off the front of a string_view through small helpers that share it as a cursor. A helper that
 * fails may leave the cursor partway, so its callers give up at once and read() returns nothing.
 * Writer and reader must change together, and a changed format needs a new header.
 */
#include "engine/store/settings_snapshot.hpp"

#include <bit>
#include <charconv>

namespace tombola::engine {

namespace {

// A setting a line: "<i|f> <key length> <key> <value>\n". The key's length
// comes first so that a key may hold spaces or line breaks. A record row a
// line: "r <table length> <table> <values>" and its values, each after a
// space: "n" (null), "i<integer>", "d<the double's bits>" or
// "t<length>:<bytes>", the line ending after the last. The text starts with
// a version line and ends with "end\n", so a cut-off copy is recognised.
constexpr std::string_view kHeaderV1 = "tombola-settings 1\n";
constexpr std::string_view kHeader = "tombola-settings 2\n";
constexpr std::string_view kEnd = "end\n";

// Parses a decimal number that must be followed by `stop`, and takes both off `text`: "12 abc"
// with a space as stop gives 12 and leaves "abc". A number out of range for T fails, as does one
// at the very end of the text.
template <typename T>
bool number(std::string_view& text, T& out, char stop) {
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || p == text.data() + text.size() || *p != stop) return false;
    text.remove_prefix(static_cast<std::size_t>(p - text.data()) + 1);
    return true;
}

// "<length> <bytes>" followed by `stop`.
bool counted(std::string_view& text, std::string& out, char lengthStop, char stop) {
    std::size_t length = 0;
    // The length must leave room for the stop character, which also keeps text[length] in bounds:
    // for "5 hello\n" the rest has 6 bytes and text[5] is the line break.
    if (!number(text, length, lengthStop) || length >= text.size() || text[length] != stop)
        return false;
    out.assign(text.substr(0, length));
    text.remove_prefix(length + 1);
    return true;
}

// Writes no separator after the value; write() adds the space or line break that readValue()
// expects as `stop`. The double 1.0 becomes "d4607182418800017408" and the text "a b" becomes
// "t3:a b".
void writeValue(std::string& out, const SqlValue& v) {
    if (std::holds_alternative<std::monostate>(v)) {
        out += 'n';
    } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
        out += 'i';
        out += std::to_string(*i);
    } else if (const auto* d = std::get_if<double>(&v)) {
        out += 'd';
        out += std::to_string(std::bit_cast<std::uint64_t>(*d));
    } else {
        const auto& t = std::get<std::string>(v);
        out += 't';
        out += std::to_string(t.size());
        out += ':';
        out += t;
    }
}

// `stop` is the character required after the value, and it is consumed too. Inside a text it may
// occur freely, because the length decides where the text ends.
bool readValue(std::string_view& text, SqlValue& v, char stop) {
    if (text.empty()) return false;
    const char kind = text[0];
    text.remove_prefix(1);
    switch (kind) {
        case 'n':
            if (text.empty() || text[0] != stop) return false;
            text.remove_prefix(1);
            v = std::monostate{};
            return true;
        case 'i': {
            std::int64_t i = 0;
            if (!number(text, i, stop)) return false;
            v = i;
            return true;
        }
        case 'd': {
            std::uint64_t bits = 0;
            if (!number(text, bits, stop)) return false;
            v = std::bit_cast<double>(bits);
            return true;
        }
        case 't': {
            std::string t;
            if (!counted(text, t, ':', stop)) return false;
            v = std::move(t);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

// The map is sorted by key, so equal settings give the same lines in the same order. A key "a b"
// holding the float 1.0 is written as "f 3 a b 1065353216".
std::string SettingsSnapshot::write(const SettingsRows& rows, const std::vector<TableRow>& record) {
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
    for (const TableRow& row : record) {
        out += "r ";
        out += std::to_string(row.table.size());
        out += ' ';
        out += row.table;
        out += ' ';
        // The count goes first so that read() knows which value ends the line; it refuses a count
        // of 0.
        out += std::to_string(row.values.size());
        for (const SqlValue& v : row.values) {
            out += ' ';
            writeValue(out, v);
        }
        out += '\n';
    }
    out += kEnd;
    return out;
}

std::optional<StoreSnapshot> SettingsSnapshot::read(std::string_view text) {
    bool second = text.starts_with(kHeader);
    if (!second && !text.starts_with(kHeaderV1)) return std::nullopt;
    // Both headers have the same length, so this strips either; a header of another length would
    // need its own size here.
    text.remove_prefix(kHeader.size());
    StoreSnapshot snap;
    // Compares all that is left, so "end" inside a key does not stop the loop and anything after
    // the end line is refused. Text that runs out before it fails the size check below.
    while (text != kEnd) {
        if (text.size() < 2 || text[1] != ' ') return std::nullopt;
        const char kind = text[0];
        text.remove_prefix(2);
        // A record row under the first version's header falls through to the kind check and is
        // refused.
        if (kind == 'r' && second) {
            TableRow row;
            std::size_t count = 0;
            // A value takes at least two bytes, its letter and its stop, so a count above the
            // bytes left cannot be true. Checking this before the resize keeps a damaged count
            // from asking for huge memory.
            if (!counted(text, row.table, ' ', ' ') || !number(text, count, ' ') || count == 0 ||
                count > text.size())
                return std::nullopt;
            row.values.resize(count);
            // Only the last value may end with the line break, so a row with more or fewer values
            // than its count is refused.
            for (std::size_t i = 0; i < count; ++i)
                if (!readValue(text, row.values[i], i + 1 == count ? '\n' : ' '))
                    return std::nullopt;
            snap.record.push_back(std::move(row));
            continue;
        }
        if (kind != 'i' && kind != 'f') return std::nullopt;
        std::string key;
        if (!counted(text, key, ' ', ' ')) return std::nullopt;
        if (kind == 'i') {
            std::int32_t v = 0;
            if (!number(text, v, '\n')) return std::nullopt;
            // Should a key occur twice, the later line wins.
            snap.settings[std::move(key)] = v;
        } else {
            std::uint32_t bits = 0;
            if (!number(text, bits, '\n')) return std::nullopt;
            snap.settings[std::move(key)] = std::bit_cast<float>(bits);
        }
    }
    return snap;
}

}  // namespace tombola::engine
