/*
 * Runs a line-based script against a live engine. run() first has parseAll() tokenise and check
 * the whole script, and only if no line is bad does execute() take the lines in order. check()
 * holds the syntax rules and serves twice, at parse time with variables replaced by 0 and again
 * once their values are put in, so execute() can index tokens and convert numbers without testing
 * them again. Waiting commands advance the engine by frames of frameDt_. A line that fails while
 * running goes through fail(), which sets the exit status but lets the script go on.
 */
#include "engine/script/scenario_runner.hpp"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"

namespace tombola::engine {

namespace {

// A plain decimal number as a script writes it: an optional sign, digits, an
// optional fraction and exponent. No hex, no "inf" or "nan", no spaces.
bool isDecimalText(const std::string& s, bool& whole) {
    // whole is an output that means something only when the result is true: "12" is whole, while
    // "12.", ".5" and "1e3" are not, even where the value is an integer.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    whole = true;
    if (i < s.size() && s[i] == '.') {
        whole = false;
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass while "", "-" and "."
    // do not.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        whole = false;
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exp = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exp;
        if (exp == 0) return false;
    }
    // Anything left over, such as the "x" of "12x", refuses the text.
    return i == s.size();
}

// A whole number in [lo, hi].
bool isInteger(const std::string& s, long long lo, long long hi, long long& out) {
    bool whole = false;
    if (!isDecimalText(s, whole) || !whole) return false;
    // from_chars takes a minus but no plus, so a leading plus is stepped over. Reading s[0] is
    // fine because isDecimalText() has already refused an empty text.
    const char* begin = s.c_str() + (s[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(begin, s.c_str() + s.size(), out);
    // A text too long for a long long, say thirty digits, comes back with an error code and is
    // refused rather than wrapped.
    return ec == std::errc() && end == s.c_str() + s.size() && out >= lo && out <= hi;
}

// A number, whole or not, in [lo, hi].
bool isNumber(const std::string& s, double lo, double hi, double& out) {
    bool whole = false;
    if (!isDecimalText(s, whole)) return false;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would otherwise look like a failure.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return errno != ERANGE && end == s.c_str() + s.size() && std::isfinite(out) && out >= lo &&
           out <= hi;
}

bool isNumber(const std::string& s, double& out) {
    return isNumber(s, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                    out);
}

// A number a float holds (sliders, touches, float keys).
bool isFloat(const std::string& s, double& out) {
    // The bound is compared as a double, so "1e39" is refused here, before a later cast to float
    // could overflow. Digits beyond a float's precision are accepted and rounded by that cast.
    const double big = std::numeric_limits<float>::max();
    return isNumber(s, -big, big, out);
}

// Longer waits than a day are no scenario.
constexpr double kMaxWaitSeconds = 24.0 * 60 * 60;

// For names shown in messages: quotes make it visible where a name with spaces begins and ends.
std::string quoteIfNeeded(const std::string& s) {
    for (char c : s)
        if (c == ' ' || c == '/' || c == '(' || c == ')' || c == '"') return "\"" + s + "\"";
    return s;
}

// Steps per wait are bounded so a stopped clock (time scale 0) cannot hang a
// script: a day of frames is far beyond any real scenario.
constexpr long kMaxFramesPerWait = 60L * 60 * 60 * 24;

// The value of a "key NAME = VALUE" line: an int for a whole number that fits
// 32 bits, else a float; out of range is no value.
bool keyValue(const std::string& text, bool& isFloatValue, long long& whole, double& real) {
    bool plain = false;
    if (!isDecimalText(text, plain)) return false;
    // The spelling picks the type, not the value: "3" is an int, "3.0" and "3e0" are floats. A
    // whole number too big for 32 bits, such as 3000000000, is refused and does not fall back to
    // float.
    isFloatValue = !plain;
    if (plain)
        return isInteger(text, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max(), whole);
    return isFloat(text, real);
}

}  // namespace

// eval_ is built from the members, not the parameters, since probes has been moved from by then.
ScenarioRunner::ScenarioRunner(Engine& engine, double frameDt, ScriptProbes probes)
    : engine_(engine), frameDt_(frameDt), probes_(std::move(probes)), eval_(engine_, probes_) {
    // Flushed after each line, so what was printed is out even if the process ends abruptly later.
    out_ = [](std::string_view s) { std::cout << s << '\n' << std::flush; };
    err_ = [](std::string_view s) { std::cerr << s << '\n' << std::flush; };
}

// Goes on after a bad line, so one run reports them all. Lines without tokens are dropped, but
// number still counts them, which keeps the numbers in messages equal to those in the script.
bool ScenarioRunner::parseAll(std::istream& in) {
    std::string text;
    int number = 0;
    bool ok = true;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        ScriptLine line;
        line.number = number;
        line.source = text;
        // Lines naming variables are tokenised again when they run; check
        // them with a stand-in value now.
        std::string probe = text;
        // Each pass removes one '$' and puts in none, so the loop ends. "wait $t" is checked as
        // "wait 0"; the line's source keeps the variable for execute().
        for (size_t p; (p = probe.find('$')) != std::string::npos;) {
            size_t e = p + 1;
            while (e < probe.size() &&
                   (std::isalnum(static_cast<unsigned char>(probe[e])) || probe[e] == '_'))
                ++e;
            probe.replace(p, e - p, "0");
        }
        std::string error;
        auto tokens = tokenizeScriptLine(probe, error);
        if (tokens) {
            line.tokens = std::move(*tokens);
            if (line.tokens.empty()) continue;
            if (check(line, error)) {
                lines_.push_back(std::move(line));
                continue;
            }
        }
        // Shows the text as written, not the probe with its zeros.
        err_(source_ + ":" + std::to_string(number) + ": " + error + ": " + text);
        ok = false;
    }
    return ok;
}

// Judges the form of a line only, without touching the engine: whether a scene, object or
// operation exists is found out when the line runs. Needs at least one token; both callers rule
// out an empty list first. A new command needs a branch here and one in execute().
bool ScenarioRunner::check(const ScriptLine& line, std::string& error) const {
    const auto& t = line.tokens;
    const std::string& cmd = t[0].text;
    size_t pos = 1;
    auto args = [&](size_t n) {
        if (t.size() == n + 1) return true;
        error = cmd + " takes " + std::to_string(n) + " argument(s)";
        return false;
    };
    // Scratch for the parsed numbers; only whether they parse matters here, and execute() converts
    // the text again.
    long long l;
    double d;
    if (cmd == "seed") {
        if (!args(1)) return false;
        // The comma operator sets the message and then yields false, here and in the branches
        // below.
        if (!isInteger(t[1].text, 0, std::numeric_limits<long long>::max(), l))
            return error = "seed needs a whole number from 0", false;
        return true;
    }
    if (cmd == "key") {
        if (t.size() != 4 || t[2].text != "=") return error = "expected: key NAME = VALUE", false;
        if (t[1].text.empty()) return error = "key needs a name", false;
        bool real = false;
        if (!keyValue(t[3].text, real, l, d))
            return error =
                       "key value must be a whole number of 32 bits or a decimal number a float "
                       "holds",
                   false;
        return true;
    }
    if (cmd == "load") return args(1);
    if (cmd == "frames") {
        if (!args(1)) return false;
        if (!isInteger(t[1].text, 0, kMaxFramesPerWait, l))
            return error =
                       "frames needs a whole number from 0 to " + std::to_string(kMaxFramesPerWait),
                   false;
        return true;
    }
    if (cmd == "wait") {
        if (!args(1)) return false;
        if (!isNumber(t[1].text, 0, kMaxWaitSeconds, d))
            return error = "wait needs seconds, from 0 to a day", false;
        return true;
    }
    if (cmd == "wait-until") {
        if (!parseScriptCond(t, pos, error)) return false;
        if (pos == t.size()) return true;
        // The condition parser leaves pos just after the condition, so exactly two more tokens,
        // "within" and its number, may follow.
        if (pos + 2 == t.size() && t[pos].text == "within" &&
            isNumber(t[pos + 1].text, 0, kMaxWaitSeconds, d))
            return true;
        return error = "expected: wait-until COND [within SECONDS] (at most a day)", false;
    }
    if (cmd == "call") {
        // execute() splits the target at its dot, so one must be there.
        if (t.size() < 2 || t[1].text.find('.') == std::string::npos)
            return error = "expected: call Class.Operation [ARG...]", false;
        return true;
    }
    if (cmd == "press" || cmd == "hold" || cmd == "release") return args(1);
    if (cmd == "slide") {
        if (!args(2)) return false;
        if (!isFloat(t[2].text, d)) return error = "slide needs a number", false;
        return true;
    }
    if (cmd == "window") {
        if (t.size() != 3 && t.size() != 4)
            return error = "expected: window WIDTH HEIGHT [PIXEL-RATIO]", false;
        // Width, height and the optional ratio share one rule: above 0 and at most 100000.
        for (size_t i = 1; i < t.size(); ++i)
            if (!isNumber(t[i].text, d) || !(d > 0) || d > 100000)
                return error = "window needs positive sizes", false;
        return true;
    }
    if (cmd == "touch") {
        if (!args(2)) return false;
        double y;
        if (!isFloat(t[1].text, d) || !isFloat(t[2].text, y))
            return error = "touch needs X Y", false;
        return true;
    }
    if (cmd == "expect") {
        if (!parseScriptCond(t, pos, error)) return false;
        if (pos != t.size()) return error = "unexpected words after the condition", false;
        return true;
    }
    if (cmd == "print") {
        if (!parseScriptExpr(t, pos, error)) return false;
        if (pos != t.size()) return error = "unexpected words after the expression", false;
        return true;
    }
    if (cmd == "let") {
        if (t.size() < 3) return error = "expected: let NAME EXPR", false;
        // Token 1 is the name, so the expression starts at 2; execute() sets the same start.
        pos = 2;
        if (!parseScriptExpr(t, pos, error)) return false;
        if (pos != t.size()) return error = "unexpected words after the expression", false;
        return true;
    }
    error = "unknown command \"" + cmd + "\"";
    return false;
}

// Puts variable values into a line in a single pass, so a '$' inside a value is not expanded
// again. The longest run of letters, digits and underscores is the name: "$ab" looks up "ab",
// never "a". An unknown name stays as written: with a bound to 5, "$a $b" becomes "5 $b".
std::string ScenarioRunner::substitute(const std::string& source) const {
    std::string out;
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] != '$') {
            out += source[i];
            continue;
        }
        size_t e = i + 1;
        while (e < source.size() &&
               (std::isalnum(static_cast<unsigned char>(source[e])) || source[e] == '_'))
            ++e;
        auto it = vars_.find(source.substr(i + 1, e - i - 1));
        if (it != vars_.end()) {
            out += it->second;
            // Stops on the name's last character, because the loop's own increment then moves past
            // it.
            i = e - 1;
        } else {
            out += source[i];
        }
    }
    return out;
}

// Does not stop the script: later lines still run and report their own failures, and the status
// stays 1.
void ScenarioRunner::fail(const ScriptLine& line, std::string_view message) {
    status_ = 1;
    err_(source_ + ":" + std::to_string(line.number) + ": " + std::string(message) + ": " +
         line.source);
}

void ScenarioRunner::runFrames(long n) {
    for (long i = 0; i < n; ++i) engine_.frame(frameDt_);
}

void ScenarioRunner::runFor(double seconds) {
    Scene* start = engine_.scene();
    double t0 = start ? start->time() : 0;
    double elapsed = 0;
    // The small slack absorbs rounding: ten steps of 0.1 add up to just under 1, and without it a
    // wait of 1 second would run an eleventh frame.
    for (long i = 0; i < kMaxFramesPerWait && elapsed + 1e-9 < seconds; ++i) {
        double before = engine_.scene() ? engine_.scene()->time() : 0;
        engine_.frame(frameDt_);
        Scene* now = engine_.scene();
        // A scene load restarts the scene clock; count game time across it.
        if (now != start) {
            start = now;
            t0 = 0;
            elapsed += engine_.deltaTime();
            (void)before;
            continue;
        }
        elapsed = (now ? now->time() : 0) - t0;
    }
}

// Tests before each frame, so a condition that already holds costs no frame, and once more when
// the time is used up before giving up. With within at 0 it tests exactly once. Time is the sum of
// the engine's frame deltas, not the scene clock, so a scene load does not set it back.
bool ScenarioRunner::waitUntil(const ScriptCond& cond, double within) {
    double elapsed = 0;
    for (long i = 0; i < kMaxFramesPerWait; ++i) {
        if (eval_.test(cond)) return true;
        if (elapsed + 1e-9 >= within) return false;
        engine_.frame(frameDt_);
        elapsed += engine_.deltaTime();
    }
    return false;
}

// Reports the failure itself, also when there is no scene, so callers just return on null.
Object* ScenarioRunner::findObject(const ScriptLine& line, const std::string& name) {
    Scene* s = engine_.scene();
    Object* o = s ? s->find(name) : nullptr;
    if (!o) fail(line, "no object named " + quoteIfNeeded(name));
    return o;
}

void ScenarioRunner::execute(const ScriptLine& raw) {
    // A copy, because the tokens may be replaced below while lines_ keeps the parsed ones.
    ScriptLine line = raw;
    if (raw.source.find('$') != std::string::npos) {
        // A value can change the line's shape (an empty text, a text with
        // spaces): the line as it now reads is checked again, as at parse time.
        std::string error;
        // Values go in before tokenising, so an unquoted value with a space can turn into two
        // arguments. Failures up to the second check are reported against raw, which shows the
        // line with its variable names.
        auto tokens = tokenizeScriptLine(substitute(raw.source), error);
        if (!tokens) return fail(raw, error);
        if (tokens->empty())
            return fail(raw, "nothing is left of the line once its variables are put in");
        line.tokens = std::move(*tokens);
        if (!check(line, error)) return fail(raw, error + " (once its variables are put in)");
    }
    const auto& t = line.tokens;
    const std::string& cmd = t[0].text;
    size_t pos = 1;
    std::string error;
    if (cmd == "seed") {
        // check() has limited the seed to 0 up to the largest long long, so the conversion cannot
        // overflow.
        engine_.rng().reseedReproducibly(std::strtoull(t[1].text.c_str(), nullptr, 10));
    } else if (cmd == "key") {
        bool real = false;
        long long whole = 0;
        double value = 0;
        (void)keyValue(t[3].text, real, whole, value);  // checked: it is in range
        if (real)
            engine_.store().setFloat(t[1].text, static_cast<float>(value));
        else
            engine_.store().setInt(t[1].text, static_cast<std::int32_t>(whole));
    } else if (cmd == "load") {
        if (!engine_.loadSceneNow(t[1].text))
            return fail(line, "no scene named " + quoteIfNeeded(t[1].text));
        // Gives the new scene one frame before the next line looks at it.
        runFrames(1);
    } else if (cmd == "frames") {
        runFrames(std::strtol(t[1].text.c_str(), nullptr, 10));  // checked: 0 to a day of frames
    } else if (cmd == "wait") {
        runFor(std::strtod(t[1].text.c_str(), nullptr));
    } else if (cmd == "wait-until") {
        auto cond = parseScriptCond(t, pos, error);
        // Limit in seconds of game time when the line has no "within".
        double within = 600;
        // After the condition pos stands on "within", if given, and the number follows it. A bare
        // condition leaves pos at the end, and the default holds.
        if (pos + 1 < t.size()) within = std::strtod(t[pos + 1].text.c_str(), nullptr);
        if (!cond) return fail(line, error);
        if (!waitUntil(*cond, within)) {
            // The extra test is there only to collect the text of what the condition saw, for the
            // message.
            std::string seen;
            (void)eval_.test(*cond, &seen);
            fail(line, "wait-until ran out after " + formatScriptNumber(within, 3) + " s (saw " +
                           seen + ")");
        }
    } else if (cmd == "call") {
        const std::string& target = t[1].text;
        // Splits at the first dot: "A.b.c" gives class "A" and operation "b.c".
        size_t dot = target.find('.');
        std::string cls = target.substr(0, dot), op = target.substr(dot + 1);
        Args args;
        for (size_t i = 2; i < t.size(); ++i) {
            double d;
            // Quoting decides the type: a bare 5 is passed as a double, "5" in quotes as text. A
            // bare word that is no number is text as well.
            if (!t[i].quoted && isNumber(t[i].text, d))
                args.emplace_back(d);
            else
                args.emplace_back(t[i].text);
        }
        Reflection r;
        // Operations are gathered from a live component of that class, if the current scene has
        // one, and then from the class registry, so a call does not always need a scene.
        Scene* s = engine_.scene();
        if (s)
            if (Component* c = s->findComponentByClass(cls)) c->describe(r);
        engine_.classes().describe(cls, r);
        const Reflection::Operation* o = r.findOperation(op);
        if (!o) return fail(line, "no operation " + target);
        o->call(args);
    } else if (cmd == "press" || cmd == "hold" || cmd == "release") {
        Object* o = findObject(line, t[1].text);
        if (!o) return;
        // A hidden button or one that takes no presses does nothing.
        if (auto* b = o->get<Button>()) {
            // A button is looked for first, so an object that has both a button and a slider is
            // treated as a button.
            if (cmd == "press") b->press();
            if (cmd == "hold") b->pressDown();
            if (cmd == "release") b->release();
        } else if (auto* sl = o->get<Slider>()) {
            if (cmd == "hold") sl->pressDown();
            if (cmd == "release") sl->release();
        } else {
            return fail(line, quoteIfNeeded(t[1].text) + " is not a button or slider");
        }
    } else if (cmd == "slide") {
        Object* o = findObject(line, t[1].text);
        if (!o) return;
        auto* sl = o->get<Slider>();
        if (!sl) return fail(line, quoteIfNeeded(t[1].text) + " is not a slider");
        // A slider that takes no presses keeps its value, and the line still does not fail.
        if (sl->acceptsPresses()) sl->setValue(std::strtof(t[2].text.c_str(), nullptr));
    } else if (cmd == "window") {
        // Starts from the current metrics, so leaving out the ratio keeps the present one.
        ScreenMetrics m = engine_.screen();
        m.width = std::strtof(t[1].text.c_str(), nullptr);
        m.height = std::strtof(t[2].text.c_str(), nullptr);
        if (t.size() == 4) m.pixelRatio = std::strtof(t[3].text.c_str(), nullptr);
        // A resize probe, where there is one, gets the new metrics in place of the engine.
        if (probes_.resize)
            probes_.resize(m);
        else
            engine_.setScreen(m);
        // Laid out at once, so the next line already sees the new places.
        if (Scene* s = engine_.scene()) s->applyLayout(engine_.screenVersion());
    } else if (cmd == "touch") {
        float x = std::strtof(t[1].text.c_str(), nullptr),
              y = std::strtof(t[2].text.c_str(), nullptr);
        if (!probes_.touch) return fail(line, "touches are not available here");
        probes_.touch(x, y);
    } else if (cmd == "expect") {
        // Parsed again because check() only looked at the syntax and kept no result.
        auto cond = parseScriptCond(t, pos, error);
        if (!cond) return fail(line, error);
        std::string seen;
        if (!eval_.test(*cond, &seen)) fail(line, "expect failed (saw " + seen + ")");
    } else if (cmd == "print") {
        auto e = parseScriptExpr(t, pos, error);
        if (!e) return fail(line, error);
        auto v = eval_.eval(*e);
        // An absent value is printed as such and is no failure, unlike in "let" below.
        out_(v ? v->toString() : "<absent>");
    } else if (cmd == "let") {
        pos = 2;
        auto e = parseScriptExpr(t, pos, error);
        if (!e) return fail(line, error);
        auto v = eval_.eval(*e);
        if (!v) return fail(line, "nothing to bind to $" + t[1].text);
        // Bound as text, which substitute() pastes into later lines; binding the same name again
        // replaces it.
        vars_[t[1].text] = v->toString();
    }
}

// Returns 2 if some line is malformed, in which case nothing has been executed; otherwise status_,
// which is 1 once a line has failed.
int ScenarioRunner::run(std::istream& in, std::string_view sourceName) {
    source_ = std::string(sourceName);
    if (!parseAll(in)) return 2;
    for (const auto& line : lines_) execute(line);
    return status_;
}

}  // namespace tombola::engine
