// Whole automatic games headless: 75, 90 and 100 balls at drum speed 1 and at
// the stored default 2, each on its own thread. Reports game seconds per wall
// second and wall time per ball.
//
//   whole_games [--frame-dt SECONDS] [--threads N] [--no-record]

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "auto_game.hpp"
#include "command_line.hpp"
#include "headless_game.hpp"
#include "parallel_runs.hpp"
#include "results_file.hpp"

using namespace tombola;

int main(int argc, char** argv) {
    double frameDt = 1.0 / 60.0;
    unsigned threads = bench::ParallelRuns::cores();
    bool record = true;
    bench::CommandLine cli("whole_games");
    cli.option("--frame-dt", "SECONDS", frameDt, 1e-3, 0.5);
    cli.option("--threads", "N", threads, 1);
    cli.flag("--no-record", record, false);
    if (!cli.parse(argc, argv)) return 2;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    struct Case {
        bench::GameChoice choice;
        bench::GameRecord result;
    };
    std::vector<Case> cases;
    // Makes six cases, speed 1 first. The position matters, as it also picks the seed: index 4 is
    // 90 balls at speed 2 and plays with seed 304.
    for (float speed : {1.0f, 2.0f})
        for (int balls : {75, 90, 100}) cases.push_back({{balls, speed}, {}});
    bench::ParallelRuns::run(static_cast<int>(cases.size()), threads, [&](int j) {
        // The list is complete before the runs start and each job writes only its own element, so
        // no lock is needed. Adding cases from inside a job would break that.
        Case& c = cases[static_cast<size_t>(j)];
        bench::HeadlessGame game(static_cast<uint64_t>(300 + j), {}, frameDt);
        c.result = bench::playAutomatic(game, c.choice);
    });
    std::printf("whole automatic games, %.4f s real frames, %u threads\n", frameDt, threads);
    // Cuts the six decimals of to_string to four without rounding: 1/60 becomes 0.0166 here, while
    // the line printed above shows 0.0167.
    std::string figures = "frame " + std::to_string(frameDt).substr(0, 6) + " s";
    bool ok = true;
    // Starts far above any rate expected, so that the first case replaces it.
    double worstRate = 1e9;
    for (const Case& c : cases) {
        const auto& r = c.result;
        // A game without measured wall time gets rate 0 instead of a division by zero, and so
        // becomes the slowest.
        const double rate = r.wallSeconds > 0 ? r.gameSeconds / r.wallSeconds : 0;
        // A game that drew no ball has no time per ball and shows 0.
        const double perBall =
            r.order.empty() ? 0 : r.wallSeconds / static_cast<double>(r.order.size());
        worstRate = std::min(worstRate, rate);
        std::printf(
            "  %3d balls, speed %.0f: %s, %zu balls, %.0f game s in %.1f wall s: %.1f game s per "
            "wall s, "
            "%.3f wall s per ball\n",
            c.choice.balls, c.choice.drumSpeed, r.finished ? "finished" : r.failure.c_str(),
            r.order.size(), r.gameSeconds, r.wallSeconds, rate, perBall);
        char buf[160];
        std::snprintf(buf, sizeof buf, " | %d@%.0f %s %.1f game s/s %.3f s/ball", c.choice.balls,
                      c.choice.drumSpeed, r.finished ? "ok" : "FAILED", rate, perBall);
        figures += buf;
        ok = ok && r.finished;
    }
    std::printf("slowest: %.1f game s per wall s (target >= 100)\n", worstRate);
    figures += " | target >= 100 game s/s";
    if (record) bench::ResultsFile::append("whole_games", figures);
    // The exit status tells whether all the games finished; the rate is printed beside its target
    // but does not decide it.
    return ok ? 0 : 1;
}
