// Stored-value fuzz over a fixed seed list: each seed a random stored state,
// the game scene and a minute of automatic play, on every core.
//
//   stored_value_fuzz_run [--seeds N] [--seconds S] [--threads N] [--no-record]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "parallel_runs.hpp"
#include "results_file.hpp"
#include "sanitizer_reports.hpp"
#include "seed_list_run.hpp"
#include "stored_value_fuzz.hpp"

using namespace tombola;

int main(int argc, char** argv) {
    bench::SeedListRun run(2000, 60);
    if (!run.parse("stored_value_fuzz_run", argc, argv)) return 2;
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<bench::StoredValueFuzz::Outcome> out(static_cast<size_t>(run.seeds));
    std::mutex m;
    int done = 0;
    bench::ParallelRuns::run(run.seeds, run.threads, [&](int j) {
        out[static_cast<size_t>(j)] =
            bench::StoredValueFuzz::run(static_cast<uint64_t>(j + 1), run.seconds);
        std::lock_guard lock(m);
        if (++done % 200 == 0) std::printf("  %d of %d states\n", done, run.seeds);
    });
    int failures = 0, counting = 0;
    double slowest = 0;
    for (int j = 0; j < run.seeds; ++j) {
        const auto& r = out[static_cast<size_t>(j)];
        slowest = std::max(slowest, r.wallSeconds);
        counting += r.counted > 0;
        if (!r.failure.empty()) {
            ++failures;
            std::printf("FAULT seed %d: %s\n", j + 1, r.failure.c_str());
        }
    }
    // The sanitizer prints and goes on; what it found is a fault all the same.
    if (const int reports = bench::SanitizerReports::count(); reports > 0) {
        failures += reports;
        std::printf("FAULT %d sanitizer reports (above)\n", reports);
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf(
        "stored-value fuzz: %d states, %.0f game s each, %d faults, %d drew balls, slowest run "
        "%.1f s wall "
        "(%.0f s)\n",
        run.seeds, run.seconds, failures, counting, slowest, wall);
    if (run.record) {
        char buf[200];
        std::snprintf(buf, sizeof buf,
                      "%d seeded states x %.0f game s | %d faults | slowest run %.1f s wall",
                      run.seeds, run.seconds, failures, slowest);
        bench::ResultsFile::append("stored_value_fuzz", buf);
    }
    return failures == 0 ? 0 : 1;
}
