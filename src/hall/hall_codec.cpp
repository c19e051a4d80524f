/*
 * Writes the hall display's state as one line of text and reads it back. The line is a version
 * word followed by name=value fields, each after one space, with lists joined by commas. Reading
 * is strict: a known field with a bad value refuses the whole line, and a state is returned only
 * when enough known fields were found. Names and ranges must stay in step between the two
 * functions.
 */
#include "hall/hall_codec.hpp"

#include <charconv>
#include <vector>

namespace tombola::hall {

namespace {

constexpr std::string_view kVersion = "hall1";

// An empty list gives empty text, which numbers() reads back as an empty list.
std::string list(const std::vector<int>& v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + std::to_string(v[i]);
    return out;
}

// The whole text must be one number within lo to hi: "", "12x" and "+5" fail. On failure `out`
// keeps its old value.
bool number(std::string_view s, int& out, int lo, int hi) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Reads "4,7" as two numbers and refuses "4,,7" and "4,7,". The size is checked before adding, so
// `out` never grows past `most`, and what it holds after a failure has still passed the range
// check.
bool numbers(std::string_view s, std::vector<int>& out, int lo, int hi, size_t most) {
    out.clear();
    while (!s.empty()) {
        const size_t comma = s.find(',');
        int v = 0;
        if (!number(s.substr(0, comma), v, lo, hi) || out.size() >= most) return false;
        out.push_back(v);
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
        if (s.empty()) return false;
    }
    return true;
}

}  // namespace

std::string encodeHallState(const HallState& s) {
    std::vector<int> drawn;
    for (int n = 0; n <= kMaxBall; ++n)
        if (s.drawn[static_cast<size_t>(n)]) drawn.push_back(n);
    // Colours travel as whole thousandths; adding a half rounds to the nearest, so 0.3337 becomes
    // 334 instead of 333.
    auto milli = [](float c) { return std::to_string(static_cast<int>(c * 1000.0f + 0.5f)); };
    std::string out(kVersion);
    out += " phase=" + std::to_string(static_cast<int>(s.phase));
    out += " set=" + std::to_string(static_cast<int>(s.set));
    out += " low=" + std::to_string(s.low) + " high=" + std::to_string(s.high);
    out += " parity=" + std::to_string(static_cast<int>(s.parity));
    out += " columns=" + std::to_string(s.columnLetters ? 1 : 0);
    out += " lang=" + std::to_string(static_cast<int>(s.language));
    out += " look=" + std::to_string(static_cast<int>(s.look));
    out += " tint=" + milli(s.tint.r) + "," + milli(s.tint.g) + "," + milli(s.tint.b);
    out += " cells=" + list(s.cells) + " drawn=" + list(drawn);
    out += " count=" + std::to_string(s.count) + " total=" + std::to_string(s.total);
    out += " last=" + std::to_string(s.last) + " ten=" + list(s.lastTen);
    return out;
}

std::optional<HallState> decodeHallState(std::string_view line) {
    // Only the prefix is compared here; "hall10" is refused in the loop, where a space must come
    // next.
    if (line.substr(0, kVersion.size()) != kVersion) return std::nullopt;
    line.remove_prefix(kVersion.size());
    HallState s;
    int seen = 0;
    while (!line.empty()) {
        if (line.front() != ' ') return std::nullopt;
        line.remove_prefix(1);
        const size_t end = line.find(' ');
        std::string_view field = line.substr(0, end);
        // The rest keeps its leading space, which the next round checks. A double or trailing
        // space leaves an empty field, refused for having no '='.
        line = end == std::string_view::npos ? std::string_view() : line.substr(end);
        const size_t eq = field.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view key = field.substr(0, eq), value = field.substr(eq + 1);
        // Stays 0 when number() fails, so the casts below still get a listed value before the line
        // is refused.
        int v = 0;
        bool ok = true;
        std::vector<int> many;
        if (key == "phase")
            ok = number(value, v, 0, 2), s.phase = static_cast<HallPhase>(v);
        else if (key == "set")
            ok = number(value, v, 0, 3), s.set = static_cast<HallSet>(v);
        else if (key == "low")
            ok = number(value, s.low, 0, kMaxBall);
        else if (key == "high")
            ok = number(value, s.high, 0, kMaxBall);
        else if (key == "parity")
            ok = number(value, v, 0, 2), s.parity = static_cast<Parity>(v);
        else if (key == "columns")
            ok = number(value, v, 0, 1), s.columnLetters = v == 1;
        else if (key == "lang")
            ok = number(value, v, 0, kLanguageCount - 1), s.language = static_cast<Language>(v);
        else if (key == "look")
            ok = number(value, v, 0, 2), s.look = static_cast<HallLook>(v);
        else if (key == "tint") {
            // numbers() refuses a fourth value and the size test refuses fewer than three.
            // "550,300,0" gives 0.55, 0.3 and 0; alpha is not sent and is set to 1.
            ok = numbers(value, many, 0, 1000, 3) && many.size() == 3;
            if (ok)
                s.tint = {static_cast<float>(many[0]) / 1000.0f,
                          static_cast<float>(many[1]) / 1000.0f,
                          static_cast<float>(many[2]) / 1000.0f, 1};
        } else if (key == "cells")
            ok = numbers(value, s.cells, 1, kMaxBall, kMaxBall);
        else if (key == "drawn") {
            // Ball 0 counts too, hence one more than kMaxBall. The loop below runs even after a
            // failure, but it indexes only with numbers already checked.
            ok = numbers(value, many, 0, kMaxBall, kMaxBall + 1);
            for (int n : many) s.drawn[static_cast<size_t>(n)] = true;
        } else if (key == "count")
            ok = number(value, s.count, 0, kMaxBall);
        else if (key == "total")
            ok = number(value, s.total, 0, kMaxBall);
        else if (key == "last")
            ok = number(value, s.last, 0, kMaxBall);
        else if (key == "ten")
            ok = numbers(value, s.lastTen, 1, kMaxBall, kLastTenSlots);
        else
            continue;  // a field a later version added
        if (!ok) return std::nullopt;
        ++seen;
    }
    // The encoder writes fifteen fields, so its line with one missing is refused. Unknown fields
    // skip the count; a new required field must raise this number.
    if (seen < 15) return std::nullopt;
    return s;
}

}  // namespace tombola::hall
