#include "app/cli_options.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace tombola::app {

const char* usageLine() {
    return "usage: tombola [--headless] [--script FILE|-] [--seed N] [--store PATH] [--frame-dt SECONDS] "
           "[--config FILE] [--voices DIR] [--version] [--help]";
}

CliResult parseCli(const std::vector<std::string>& args) {
    CliResult r;
    auto& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--script") {
            if (!value(o.script)) return r;
        } else if (a == "--store") {
            if (!value(o.store)) return r;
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
            errno = 0;
            unsigned long long n = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || v[0] == '-' || *end != '\0' || errno == ERANGE)
                return r.error = "--seed needs a whole number, got \"" + v + "\"", r;
            o.seed = n;
        } else if (a == "--frame-dt") {
            if (!value(v)) return r;
            char* end = nullptr;
            double d = std::strtod(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !std::isfinite(d) || d <= 0 || d > 1)
                return r.error = "--frame-dt needs seconds between 0 and 1, got \"" + v + "\"", r;
            o.frameDt = d;
        } else {
            r.error = "unknown flag \"" + a + "\"";
            return r;
        }
    }
    return r;
}

}  // namespace tombola::app
