/*
 * Holds the options shared by programs that run over a list of seeds: the constructor sets the
 * defaults, with one thread per core, and parse lets the command line replace them.
 */
#include "seed_list_run.hpp"

#include <cstdio>
#include <string_view>

#include "command_line.hpp"
#include "engine/core/log.hpp"
#include "parallel_runs.hpp"

namespace tombola::bench {

SeedListRun::SeedListRun(int defaultSeeds, double defaultSeconds)
    : seeds(defaultSeeds), seconds(defaultSeconds), threads(ParallelRuns::cores()) {}

bool SeedListRun::parse(const char* program, int argc, const char* const* argv) {
    CommandLine cli(program);
    cli.option("--seeds", "N", seeds, 1);
    cli.option("--seconds", "S", seconds, 1.0);
    cli.option("--threads", "N", threads, 1);
    cli.flag("--no-record", record, false);
    if (!cli.parse(argc, argv)) return false;
    // Line buffering passes each line on as it ends, even into a pipe or file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    engine::Log::setSink([](engine::LogLevel, std::string_view) {});
    return true;
}

}  // namespace tombola::bench
