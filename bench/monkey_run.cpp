// The monkey over a fixed seed list: ten minutes of game time each of random
// presses and operations in the game scene, every core busy.
//
//   monkey_run [--seeds N] [--seconds S] [--threads N] [--no-record]

#include <cstdio>
#include <string>
#include <vector>

#include "monkey.hpp"
#include "parallel_runs.hpp"
#include "results_file.hpp"
#include "seed_list_run.hpp"

using namespace tombola;

// Parses the options, plays one monkey game per seed in parallel, then prints the results and sums
// them up. Returns 2 when the options do not parse, 1 when a seed failed and 0 when all held.
int main(int argc, char** argv) {
    bench::SeedListRun run(15, 600);
    if (!run.parse("monkey_run", argc, argv)) return 2;
    // Sized in full before the threads start: job j writes only element j, so the jobs need no
    // lock and the vector never reallocates under them.
    std::vector<bench::Monkey::Outcome> out(static_cast<size_t>(run.seeds));
    bench::ParallelRuns::run(run.seeds, run.threads, [&](int j) {
        // Job 0 plays seed 100, and with the default 15 seeds the last job plays seed 114. The
        // report prints the same 100 + j.
        out[static_cast<size_t>(j)] =
            bench::Monkey::run(static_cast<uint64_t>(100 + j), run.seconds);
    });
    int failures = 0, actions = 0, games = 0, counted = 0;
    // The pool has been joined by now, so results come out in seed order, whichever finished
    // first.
    for (int j = 0; j < run.seeds; ++j) {
        const auto& r = out[static_cast<size_t>(j)];
        actions += r.actions;
        games += r.games;
        counted += r.counted;
        std::printf("  seed %d: %d actions, %d games, %d balls counted, %.0f game s: %s\n", 100 + j,
                    r.actions, r.games, r.counted, r.gameSeconds,
                    r.failure.empty() ? "held" : r.failure.c_str());
        if (!r.failure.empty()) {
            ++failures;
            for (const auto& l : r.log) std::printf("      %s\n", l.c_str());
        }
    }
    std::printf("monkey: %d seeds x %.0f game s, %d actions, %d games, %d balls, %d faults\n",
                run.seeds, run.seconds, actions, games, counted, failures);
    if (run.record) {
        char buf[200];
        std::snprintf(buf, sizeof buf,
                      "%d seeds x %.0f game s | %d actions, %d games, %d balls counted | %d faults",
                      run.seeds, run.seconds, actions, games, counted, failures);
        bench::ResultsFile::append("monkey", buf);
    }
    return failures == 0 ? 0 : 1;
}
