// What the binary says about its settings file at the start: nothing when
// there is none at the usual place, one line when the file named with
// --config is missing or bad.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app_process.hpp"

namespace tombola::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(QuietStart, OnlyANamedOrBadSettingsFileIsWorthALine) {
    const fs::path dir =
        fs::temp_directory_path() / ("tombola-quiet-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "config");
    std::ofstream(dir / "up.scn") << "load inicio\nframes 2\nprint \"up\"\n";
    std::ofstream(dir / "bad.toml") << "[network\n";
    // The child looks for its settings file under this folder, which holds none.
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);

    struct Case {
        const char* name;
        std::vector<std::string> extra;
        const char* says;  // nullptr: nothing but the script's own line
    };
    const Case cases[] = {
        {"no file at the usual place", {}, nullptr},
        {"a named file that is missing",
         {"--config", (dir / "nothere.toml").string()},
         "nothere.toml: settings file not found"},
        {"a named file that does not parse",
         {"--config", (dir / "bad.toml").string()},
         "bad.toml:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bench::AppProcess app(TOMBOLA_BINARY, dir / "up.scn", dir / "s.db", 1, c.extra);
        const auto e = app.wait(60);
        ASSERT_FALSE(e.signalled) << e.output;
        EXPECT_EQ(e.code, 0) << e.output;
        const auto lines = linesOf(e.output);
        if (!c.says) {
            EXPECT_EQ(lines, std::vector<std::string>{"up"}) << e.output;
            continue;
        }
        ASSERT_EQ(lines.size(), 2u) << e.output;
        const std::string& said = lines[0] == "up" ? lines[1] : lines[0];
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
    if (old)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tombola::test
