/*
 * Turns game records into CSV or JSON text and reads the JSON back, naming the file and line when
 * something is wrong. Writing JSON goes through gameJson() for each game; reading parses the text,
 * checks the header fields and lets Reader build each game. To know the lines, the parse callback
 * notes one for each value as it is read, then Reader::index() walks the finished tree in the same
 * order, so the nth line belongs to the nth value. That pairing relies on the ordered JSON type,
 * which keeps an object's members in the order of the text.
 */
#include "record/record_format.hpp"

#include <charconv>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "record/draw_commitment.hpp"

namespace tombola::record {

namespace {

using Json = nlohmann::ordered_json;

// parseJson() refuses a file whose format or version differs from these two, so changing either
// shuts out records exported before the change.
constexpr const char* kFormat = "tombola-game-record";
constexpr int kFormatVersion = 1;

// A field as a spreadsheet reads it: quoted when it holds a comma, quote or newline.
std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        // A quote inside the field is doubled: say "hi" becomes "say ""hi""".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Splits settings text into its lines and drops the empty ones: "a=1\n\nb=2" gives a=1 and b=2.
// Reader::game() joins them again with a newline after each, so blank lines do not survive a round
// trip.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) out.push_back(l);
    return out;
}

// Builds one game's object. The keys and value types here must match those Reader::game() asks
// for, since it refuses a game with a missing or differently typed field; only the seed may be
// absent or null.
Json gameJson(const GameRecord& g) {
    Json j;
    j["id"] = g.id;
    j["started_utc"] = g.startedUtc;
    j["set"] = g.ballSet;
    j["language"] = g.language;
    j["build"] = g.build;
    j["commitment"] = g.commitment;
    // The seed is revealed once the draw is over, never before.
    j["seed"] = g.finished ? Json(g.seed) : Json(nullptr);
    j["finished"] = g.finished;
    j["balls_drawn"] = g.ballCount;
    Json parts = Json::array();
    for (const RecordPart& p : g.parts) {
        Json pj;
        pj["part"] = p.part;
        pj["started_utc"] = p.startedUtc;
        pj["settings"] = lines(p.settings);
        parts.push_back(std::move(pj));
    }
    j["parts"] = std::move(parts);
    Json balls = Json::array();
    for (const RecordBall& b : g.balls)
        balls.push_back({{"position", b.position},
                         {"ball", b.ball},
                         {"part", b.part},
                         {"tick", b.tick},
                         {"game_time", b.gameTime},
                         {"called_utc", b.calledUtc}});
    j["balls"] = std::move(balls);
    Json inputs = Json::array();
    for (const RecordInput& in : g.inputs)
        inputs.push_back({{"seq", in.seq},
                          {"part", in.part},
                          {"tick", in.tick},
                          {"phase", in.phase},
                          {"action", in.action},
                          {"target", in.target},
                          {"value", in.value}});
    j["inputs"] = std::move(inputs);
    return j;
}

// Counts lines as the JSON parser reads, so each object's first line is known.
struct LineCounter {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;
    const char* p = nullptr;
    // The position and last character are reached through pointers because the parser works on
    // copies of the iterator, and every copy must advance the same counters.
    int* line = nullptr;
    char* last = nullptr;  // the last character read
    reference operator*() const { return *p; }
    LineCounter& operator++() {
        // The count rises once the newline itself has been read, so a character after it is
        // already on the new line.
        if (*p == '\n') ++*line;
        *last = *p;
        ++p;
        return *this;
    }
    LineCounter operator++(int) {
        LineCounter old = *this;
        ++*this;
        return old;
    }
    // Only the position decides equality, which is how the parser recognises the end of the text.
    bool operator==(const LineCounter& o) const { return p == o.p; }
    bool operator!=(const LineCounter& o) const { return p != o.p; }
};

// Checks and converts the parsed tree. It holds the addresses of the tree's values, so the tree
// must neither move nor change between index() and the last fail().
struct Reader {
    const std::string& file;
    std::vector<int> valueLines;  // the line of each value, in document order
    std::vector<const Json*> values;

    // Visits a value before its children, the order in which the parse callback sees them.
    void index(const Json& j) {
        values.push_back(&j);
        if (j.is_structured())
            for (const auto& child : j) index(child);
    }
    int lineOf(const Json& j) const {
        for (size_t i = 0; i < values.size() && i < valueLines.size(); ++i)
            if (values[i] == &j) return valueLines[i];
        return 1;
    }
    [[noreturn]] void fail(const Json& at, const std::string& what) const {
        throw std::runtime_error(file + ":" + std::to_string(lineOf(at)) + ": " + what);
    }
    // Finds a member and checks its type with the given test before anyone converts it. Both
    // failures are reported at the line where the enclosing object opens, because a missing member
    // has no line of its own.
    const Json& field(const Json& o, const char* name, bool (Json::*is)() const,
                      const char* kind) const {
        auto it = o.find(name);
        if (it == o.end()) fail(o, std::string("no \"") + name + "\"");
        if (!((*it).*is)()) fail(o, std::string("\"") + name + "\" is not " + kind);
        return *it;
    }
    std::string text(const Json& o, const char* name) const {
        return field(o, name, &Json::is_string, "a text").get<std::string>();
    }
    int64_t whole(const Json& o, const char* name) const {
        return field(o, name, &Json::is_number_integer, "a whole number").get<int64_t>();
    }
    double number(const Json& o, const char* name) const {
        return field(o, name, &Json::is_number, "a number").get<double>();
    }

    // Builds one game, throwing through fail() at the first thing that does not fit. Members it
    // does not ask for are ignored.
    GameRecord game(const Json& j) const {
        if (!j.is_object()) fail(j, "a game is not an object");
        GameRecord g;
        g.id = whole(j, "id");
        g.startedUtc = text(j, "started_utc");
        g.ballSet = text(j, "set");
        g.language = text(j, "language");
        g.build = text(j, "build");
        g.commitment = text(j, "commitment");
        g.finished = field(j, "finished", &Json::is_boolean, "true or false").get<bool>();
        g.ballCount = static_cast<int>(whole(j, "balls_drawn"));
        // The two branches make this a copy, which lineOf() could not find, so the seed's errors
        // are reported against the game j.
        const Json& seed = j.contains("seed") ? j["seed"] : Json();
        if (seed.is_string()) {
            g.seed = seed.get<std::string>();
            if (!DrawCommitment::isSeed(g.seed)) fail(j, "\"seed\" is not 64 hex digits");
        } else if (!seed.is_null()) {
            // A missing or null seed, as written for an unfinished game, passes and leaves g.seed
            // empty.
            fail(j, "\"seed\" is not a text");
        }
        for (const Json& p : field(j, "parts", &Json::is_array, "a list")) {
            if (!p.is_object()) fail(j, "a part is not an object");
            RecordPart part;
            part.part = static_cast<int>(whole(p, "part"));
            part.startedUtc = text(p, "started_utc");
            for (const Json& l : field(p, "settings", &Json::is_array, "a list")) {
                if (!l.is_string()) fail(p, "a setting is not a text");
                part.settings += l.get<std::string>() + "\n";
            }
            g.parts.push_back(std::move(part));
        }
        for (const Json& b : field(j, "balls", &Json::is_array, "a list")) {
            if (!b.is_object()) fail(j, "a ball is not an object");
            RecordBall r;
            r.position = static_cast<int>(whole(b, "position"));
            r.ball = static_cast<int>(whole(b, "ball"));
            r.part = static_cast<int>(whole(b, "part"));
            r.tick = whole(b, "tick");
            r.gameTime = number(b, "game_time");
            r.calledUtc = text(b, "called_utc");
            g.balls.push_back(std::move(r));
        }
        for (const Json& in : field(j, "inputs", &Json::is_array, "a list")) {
            if (!in.is_object()) fail(j, "an input is not an object");
            RecordInput r;
            r.seq = static_cast<int>(whole(in, "seq"));
            r.part = static_cast<int>(whole(in, "part"));
            r.tick = whole(in, "tick");
            r.phase = static_cast<int>(whole(in, "phase"));
            r.action = text(in, "action");
            r.target = text(in, "target");
            r.value = number(in, "value");
            g.inputs.push_back(std::move(r));
        }
        return g;
    }
};

}  // namespace

// Writes one row for each ball, with the game's own columns repeated on every row. A game without
// balls adds no row, and parts and inputs are left out.
std::string RecordFormat::csv(const std::vector<GameRecord>& games) {
    std::string out =
        "game,started_utc,set,language,build,commitment,seed,position,ball,game_time_s,called_"
        "utc\r\n";
    for (const GameRecord& g : games) {
        // An unfinished game's seed becomes an empty field, but its comma stays so the later
        // columns keep their places.
        const std::string head = std::to_string(g.id) + "," + csvField(g.startedUtc) + "," +
                                 csvField(g.ballSet) + "," + csvField(g.language) + "," +
                                 csvField(g.build) + "," + csvField(g.commitment) + "," +
                                 (g.finished ? csvField(g.seed) : std::string()) + ",";
        for (const RecordBall& b : g.balls) {
            char t[32];
            // Three decimals, so 12.3456 seconds is written as 12.346.
            std::snprintf(t, sizeof t, "%.3f", b.gameTime);
            out += head + std::to_string(b.position) + "," + std::to_string(b.ball) + "," + t +
                   "," + csvField(b.calledUtc) + "\r\n";
        }
    }
    return out;
}

std::string RecordFormat::json(const std::vector<GameRecord>& games) {
    Json root;
    root["format"] = kFormat;
    root["version"] = kFormatVersion;
    Json list = Json::array();
    for (const GameRecord& g : games) list.push_back(gameJson(g));
    root["games"] = std::move(list);
    // Indenting by one space puts the members on lines of their own, which makes the line numbers
    // in parse errors useful.
    return root.dump(1) + "\n";
}

// Runs in two stages, the JSON syntax first and the record's contents second. Either failure
// returns an error and no games.
RecordFormat::Parsed RecordFormat::parseJson(const std::string& text, const std::string& file) {
    Parsed out;
    int line = 1;
    char lastRead = 0;
    Reader reader{file, {}, {}};
    Json root;
    try {
        LineCounter first{text.data(), &line, &lastRead},
            last{text.data() + text.size(), &line, &lastRead};
        // Notes the line of each object, array and plain value. Keys and closing brackets are
        // skipped because index() has no entry for them.
        auto note = [&](int, Json::parse_event_t event, Json&) {
            using E = Json::parse_event_t;
            if (event == E::object_start || event == E::array_start)
                reader.valueLines.push_back(line);
            // A number ends where the parser has read one character past it.
            if (event == E::value) reader.valueLines.push_back(line - (lastRead == '\n' ? 1 : 0));
            // Returning true keeps the value in the tree; a dropped one would shift the pairing
            // with the lines.
            return true;
        };
        root = Json::parse(first, last, note);
    } catch (const Json::parse_error& e) {
        // The parser names the byte; a person wants the line.
        int at = 1;
        // The byte is counted from 1, so an error at byte 5 looks for newlines in the first four
        // characters.
        const size_t upto = std::min(text.size(), static_cast<size_t>(e.byte > 0 ? e.byte - 1 : 0));
        for (size_t i = 0; i < upto; ++i)
            if (text[i] == '\n') ++at;
        std::string what = e.what();
        // Cuts off the library's own prefix and keeps the text from "syntax error" on.
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        out.error = file + ":" + std::to_string(at) + ": not a game record (" + what + ")";
        return out;
    }
    // Done only after parsing, when the values have reached their final addresses.
    reader.index(root);
    try {
        if (!root.is_object()) reader.fail(root, "not a game record");
        const auto fmt = root.find("format");
        if (fmt == root.end() || !fmt->is_string() || fmt->get<std::string>() != kFormat)
            reader.fail(root, "not a tombola game record");
        if (reader.whole(root, "version") != kFormatVersion)
            reader.fail(root, "a record version this build does not read");
        for (const Json& g : reader.field(root, "games", &Json::is_array, "a list"))
            out.games.push_back(reader.game(g));
    } catch (const std::runtime_error& e) {
        // Drops the games read before the bad one, so a caller never gets part of a file.
        out.games.clear();
        out.error = e.what();
    }
    return out;
}

}  // namespace tombola::record
