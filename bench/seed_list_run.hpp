#pragma once
// The command line a reliability program over a fixed seed list shares:
// how many seeds, the game time each, the threads, and whether the figures
// go into RESULTS.md. Parsing it also quiets the engine's log and prints
// each line as it is written, so a long run shows its progress.
//
//   seed_list [--seeds N] [--seconds S] [--threads N] [--no-record]

namespace tombola::bench {

struct SeedListRun {
    int seeds;
    double seconds;
    unsigned threads;
    bool record = true;

    SeedListRun(int defaultSeeds, double defaultSeconds);
    // False (after the usage and the reason on stderr) when refused.
    bool parse(const char* program, int argc, const char* const* argv);
};

}  // namespace tombola::bench
