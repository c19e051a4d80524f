/*
 * Matches arguments to registered names and stores their values straight into the caller's
 * variables. Each option or flag call adds an entry whose take closure holds a reference to its
 * variable, so the variables must still exist when parse runs. parse walks the arguments in order
 * and stops at the first it refuses; values stored before that stay, and variables whose option is
 * not given keep their defaults.
 */
#include "command_line.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <type_traits>
#include <utility>

namespace tombola::bench {

namespace {

// The whole of `text` as a number, or what is wrong with it.
template <class T>
std::string read(const std::string& text, T& out) {
    // from_chars skips no leading space and takes no plus sign, so ' 5' and '+5' are refused;
    // '12x' is refused because the scan stops before the end.
    const char* end = text.data() + text.size();
    auto [stop, err] = std::from_chars(text.data(), end, out);
    if (err == std::errc::result_out_of_range) return "'" + text + "' is out of range";
    if (err != std::errc() || stop != end)
        return "'" + text +
               (std::is_integral_v<T> ? "' is not a whole number" : "' is not a number");
    // from_chars accepts inf and nan, and clamp would let a nan through, as its comparisons with
    // one are false.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(out)) return "'" + text + "' is not a finite number";
    return {};
}

template <class T>
std::string readClamped(const std::string& text, T& value, T min, T max) {
    // Whole numbers are read wide, so that -3 for an unsigned clamps to its minimum.
    using Wide = std::conditional_t<std::is_floating_point_v<T>, double, long long>;
    // 5000000000 for a 32-bit unsigned is likewise clamped to the maximum; only a number too big
    // for the wide type is refused. On an error `value` is untouched.
    Wide got{};
    std::string wrong = read(text, got);
    if (wrong.empty())
        value =
            static_cast<T>(std::clamp<Wide>(got, static_cast<Wide>(min), static_cast<Wide>(max)));
    return wrong;
}

}  // namespace

CommandLine::CommandLine(std::string program) : program_(std::move(program)) {}

// The limits are copied into the closure and apply to a given value alone: with a minimum of 1, 0
// becomes 1, but a default outside the range stays.
void CommandLine::option(const std::string& name, const std::string& metavar, int& value, int min,
                         int max) {
    entries_.push_back({name, metavar, [&value, min, max](const std::string& s) {
                            return readClamped(s, value, min, max);
                        }});
}

void CommandLine::option(const std::string& name, const std::string& metavar, unsigned& value,
                         unsigned min, unsigned max) {
    entries_.push_back({name, metavar, [&value, min, max](const std::string& s) {
                            return readClamped(s, value, min, max);
                        }});
}

void CommandLine::option(const std::string& name, const std::string& metavar, double& value,
                         double min, double max) {
    entries_.push_back({name, metavar, [&value, min, max](const std::string& s) {
                            return readClamped(s, value, min, max);
                        }});
}

void CommandLine::option(const std::string& name, const std::string& metavar, std::string& value) {
    entries_.push_back({name, metavar, [&value](const std::string& s) {
                            value = s;
                            return std::string();
                        }});
}

void CommandLine::flag(const std::string& name, bool& value, bool whenGiven) {
    // The empty metavar is what makes parse treat the entry as a flag that takes no value.
    entries_.push_back({name, "", [&value, whenGiven](const std::string&) {
                            value = whenGiven;
                            return std::string();
                        }});
}

std::string CommandLine::usage(const std::string& argv0) const {
    std::string line = "usage: " + argv0;
    for (const Entry& e : entries_)
        line += " [" + e.name + (e.metavar.empty() ? "" : " " + e.metavar) + "]";
    return line;
}

bool CommandLine::parse(int argc, const char* const* argv) const {
    const std::string argv0 = argc > 0 ? argv[0] : program_;
    auto refuse = [&](const std::string& reason) {
        // An empty reason is a request for help: just the usage is printed, yet parse still
        // returns false.
        if (!reason.empty()) std::fprintf(stderr, "%s: %s\n", program_.c_str(), reason.c_str());
        std::fprintf(stderr, "%s\n", usage(argv0).c_str());
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Names match whole, so '--threads=4' is unknown; of two entries with one name the first
        // wins.
        auto e = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& x) { return x.name == arg; });
        if (e == entries_.end())
            return refuse(arg == "--help" || arg == "-h" ? "" : "unknown argument '" + arg + "'");
        if (e->metavar.empty()) {
            e->take({});
            continue;
        }
        if (i + 1 >= argc) return refuse(arg + " wants a value (" + e->metavar + ")");
        // The next argument is the value whatever it looks like, so -3 works; a repeated option
        // overwrites the earlier value.
        const std::string wrong = e->take(argv[++i]);
        if (!wrong.empty()) return refuse(arg + ": " + wrong);
    }
    return true;
}

}  // namespace tombola::bench
