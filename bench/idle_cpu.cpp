// What the windowed app costs while nothing on screen changes: the start
// menu and the game screen waiting for the caller (a 75-ball game, the balls
// poured and settled in the stopped drum). The real binary runs in its window
// (under Xvfb: Mesa's software GL); after a settling time its process CPU
// (every thread, the GL rasteriser's included) is taken over a measured
// stretch of wall time, with the frames it ran and drew there (--frame-log).
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" idle_cpu [--seconds S] [--settle S] [--size WxH]
//   [--seed N] [--binary PATH] [--no-record]
// One seed for every run (7 unless told): the heap it pours settles in the
// same time in every run, so runs compare; --binary measures another build.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "command_line.hpp"
#include "core/keys.hpp"
#include "engine/store/settings_store.hpp"
#include "results_file.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// User and system CPU seconds of a process so far, from /proc.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

struct Counts {
    unsigned long long run = 0, drawn = 0;
};

// The frame log's counts at `seconds` after the app's start: its last line
// written by then (the loop writes one as it starts to rest).
Counts countsAt(const fs::path& log, double seconds) {
    std::ifstream in(log);
    Counts c;
    double t = 0;
    Counts line;
    while (in >> t >> line.run >> line.drawn) {
        if (t > seconds) break;
        c = line;
    }
    return c;
}

struct Figures {
    bool ok = false;
    double cpuPercent = 0;
    Counts frames;
    std::string error;
};

Figures measure(const std::string& binary, const std::vector<std::string>& extra,
                const fs::path& dir, double settle, double seconds) {
    Figures f;
    const fs::path log = dir / "frames.txt";
    std::vector<std::string> args = {binary, "--store", (dir / "settings.db").string(),
                                     "--frame-log", log.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto started = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string quiet = (dir / "app.log").string();
        std::FILE* out = std::fopen(quiet.c_str(), "w");
        if (out) {
            ::dup2(fileno(out), 1);
            ::dup2(fileno(out), 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid < 0) return f.error = "cannot start the app", f;
    auto since = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    const double t0 = since(), cpu0 = cpuSeconds(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double t1 = since(), cpu1 = cpuSeconds(pid);
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (cpu0 < 0 || cpu1 < 0)
        return f.error = "the app ended early (see " + (dir / "app.log").string() + ")", f;
    // The log's clock starts a little after the process; its lines are
    // placed on it, so read the counts a little late rather than early.
    const Counts a = countsAt(log, t0), b = countsAt(log, t1);
    f.frames = {b.run - a.run, b.drawn - a.drawn};
    f.cpuPercent = 100.0 * (cpu1 - cpu0) / (t1 - t0);
    f.ok = true;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tombola;
    double seconds = 20, settle = 10;
    bool record = true;
    std::string size = "1280x720", binary = TOMBOLA_BINARY;
    int seed = 7;
    bench::CommandLine cli("idle_cpu");
    cli.option("--seconds", "S", seconds, 1.0, 600.0);
    cli.option("--settle", "S", settle, 0.0, 600.0);
    cli.option("--size", "WxH", size);
    cli.option("--seed", "N", seed, 0);
    cli.option("--binary", "PATH", binary);
    cli.flag("--no-record", record, false);
    if (!cli.parse(argc, argv)) return 2;
    constexpr double kTarget = 3.0;

    struct State {
        const char* name;
        std::vector<std::string> args;
        int balls;          // SaveNumeroBolas: 1 is the 75-ball game
        double moreSettle;  // seconds beyond --settle
    };
    // The game screen's lid closes 7 s in; the heap seed 7 pours settles 13 s
    // later (bench/heap_rest), and from then on its physics goes unstepped.
    const std::vector<State> states = {
        {"start menu", {"--window", size}, -1, 0},
        {"waiting game screen", {"--window", size, "--scene", "juego"}, 1, 20},
    };
    std::string figures = size + ", software GL, seed " + std::to_string(seed);
    bool met = true;
    for (const State& s : states) {
        const fs::path dir =
            fs::temp_directory_path() / ("tombola-idle-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (s.balls >= 0) {
            auto store = engine::SettingsStore::open(dir / "settings.db", [](std::string_view) {});
            store->setInt(keys::SaveNumeroBolas, s.balls);
        }
        std::vector<std::string> args = s.args;
        args.insert(args.end(), {"--seed", std::to_string(seed)});
        Figures f = measure(binary, args, dir, settle + s.moreSettle, seconds);
        fs::remove_all(dir);
        if (!f.ok) {
            std::fprintf(stderr, "idle_cpu: %s: %s\n", s.name, f.error.c_str());
            return 1;
        }
        std::printf("%s: %.2f %% of a core over %.0f s; frames run %llu, drawn %llu\n", s.name,
                    f.cpuPercent, seconds, f.frames.run, f.frames.drawn);
        char buf[200];
        std::snprintf(buf, sizeof buf, " | %s %.2f %% CPU, %llu frames run, %llu drawn in %.0f s",
                      s.name, f.cpuPercent, f.frames.run, f.frames.drawn, seconds);
        figures += buf;
        met = met && f.cpuPercent <= kTarget;
    }
    figures += " | target <= 3 % of a core";
    if (record) bench::ResultsFile::append("idle_cpu", figures);
    return met ? 0 : 1;
}
