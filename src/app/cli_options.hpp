#pragma once
// Command-line flags of the tombola binary.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tombola::app {

struct CliOptions {
    bool headless = false;
    std::string script;  // "-" reads standard input
    std::optional<uint64_t> seed;
    std::string store;
    std::string config;  // settings file instead of the XDG one
    std::string voices;  // voice pack folder instead of the configured one
    double frameDt = 1.0 / 60.0;
    bool version = false;
    bool help = false;
    // The terminal caller (no display): the game clock as fast as the machine
    // allows, and plain lines without colour or cursor moves.
    bool fast = false;
    bool plain = false;
    // Windowed runs.
    std::string screenshot;      // write this PNG after `after` seconds of game time, then exit
    double after = -1.0;         // not given: when the script ends (at once without one)
    std::string hallScreenshot;  // the hall display's picture, written with the screenshot
    bool hall = false;           // open the hall display at start
    std::string scene;           // open this scene instead of the start scene
    int windowWidth = 1280, windowHeight = 720;
    bool fullscreen = false;
    int msaa = -1;  // samples; -1: 4 on a GPU, none on a software renderer
    std::string
        frameLog;  // a line of frames run and drawn, each second and whenever the loop rests
};

inline bool screenshotRun(const CliOptions& o) {
    return !o.screenshot.empty() || !o.hallScreenshot.empty();
}

struct CliResult {
    CliOptions options;
    std::string error;  // non-empty: print the usage line and exit 2
};

CliResult parseCli(const std::vector<std::string>& args);
const char* usageLine();

}  // namespace tombola::app
