/*
 * Turns the argument list into a CliResult in one walk from left to right, writing each flag into
 * the options inside the result. A flag that takes a value also consumes the argument after it.
 * The first bad flag or value ends the walk and returns with the error set. Checks that involve
 * two flags wait until the walk is over, because flags may come in any order. When a flag is
 * repeated, its last value stays.
 */
#include "app/cli_options.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tombola::app {

// The list is kept by hand, so a flag added to parseCli has to be added here too.
const char* usageLine() {
    return "usage: tombola [--headless] [--script FILE|-] [--seed N] [--store PATH] [--frame-dt "
           "SECONDS] "
           "[--config FILE] [--voices DIR] [--scene NAME] [--window WxH] [--fullscreen] "
           "[--msaa N] [--screenshot FILE.png --after SECONDS] [--fast] [--plain] [--hall] "
           "[--hall-screenshot FILE.png] [--frame-log FILE] [--version] [--help]";
}

CliResult parseCli(const std::vector<std::string>& args) {
    CliResult r;
    auto& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own ++i then lands on the next flag. The text is
        // not looked at: "--store --fast" takes "--fast" as the path.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--plain") {
            o.plain = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--script") {
            if (!value(o.script)) return r;
        } else if (a == "--store") {
            if (!value(o.store)) return r;
            // An empty path is refused because an empty string in the options stands for a flag
            // not given.
            if (o.store.empty()) return r.error = "--store needs a path", r;
        } else if (a == "--config") {
            if (!value(o.config)) return r;
            if (o.config.empty()) return r.error = "--config needs a file", r;
        } else if (a == "--voices") {
            if (!value(o.voices)) return r;
            if (o.voices.empty()) return r.error = "--voices needs a folder", r;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            char* end = nullptr;
            // strtoull sets errno on overflow but does not clear it, so an older ERANGE would
            // spoil a good seed.
            errno = 0;
            unsigned long long n = std::strtoull(v.c_str(), &end, 10);
            // For empty text, end also points at a terminator, hence the separate test for it.
            if (v.empty() || v[0] == '-' || *end != '\0' || errno == ERANGE)
                return r.error = "--seed needs a whole number, got \"" + v + "\"", r;
            o.seed = n;
        } else if (a == "--frame-dt") {
            if (!value(v)) return r;
            char* end = nullptr;
            double d = std::strtod(v.c_str(), &end);
            // strtod accepts "inf" and "nan", and nan would slip through both comparisons. 1
            // passes; 0 and 1.5 do not.
            if (v.empty() || *end != '\0' || !std::isfinite(d) || d <= 0 || d > 1)
                return r.error = "--frame-dt needs seconds between 0 and 1, got \"" + v + "\"", r;
            o.frameDt = d;
        } else if (a == "--frame-log") {
            if (!value(o.frameLog)) return r;
            if (o.frameLog.empty()) return r.error = "--frame-log needs a file name", r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
            if (o.screenshot.empty()) return r.error = "--screenshot needs a file name", r;
        } else if (a == "--hall-screenshot") {
            if (!value(o.hallScreenshot)) return r;
            if (o.hallScreenshot.empty()) return r.error = "--hall-screenshot needs a file name", r;
        } else if (a == "--hall") {
            o.hall = true;
        } else if (a == "--after") {
            if (!value(v)) return r;
            char* end = nullptr;
            double d = std::strtod(v.c_str(), &end);
            // Zero is allowed here, and refusing negatives keeps the default of -1 distinct from a
            // given time.
            if (v.empty() || *end != '\0' || !std::isfinite(d) || d < 0 || d > 86400)
                return r.error = "--after needs seconds of game time, got \"" + v + "\"", r;
            o.after = d;
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--window") {
            if (!value(v)) return r;
            int w = 0, h = 0;
            char tail = 0;
            // The %c catches trailing text: "1280x720" converts two fields, "1280x720p" three and
            // "1280" one, so just the first passes.
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 ||
                w > 16384 || h > 16384)
                return r.error = "--window needs WIDTHxHEIGHT, got \"" + v + "\"", r;
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--msaa") {
            if (!value(v)) return r;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            // strtol clamps a number too large for a long, so the range test refuses overflow
            // without errno.
            if (v.empty() || *end != '\0' || n < 0 || n > 16)
                return r.error = "--msaa needs a sample count from 0 to 16, got \"" + v + "\"", r;
            o.msaa = static_cast<int>(n);
        } else {
            r.error = "unknown flag \"" + a + "\"";
            return r;
        }
    }
    // If both picture flags meet --headless, the second message replaces the first.
    if (!o.screenshot.empty() && o.headless)
        r.error = "--screenshot needs a window; leave out --headless";
    if (!o.hallScreenshot.empty() && o.headless)
        r.error = "--hall-screenshot needs a window; leave out --headless";
    return r;
}

}  // namespace tombola::app
