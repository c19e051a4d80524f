/*
 * Formats one benchmark run as a dated line and adds it to the end of the file that
 * TOMBOLA_BENCH_RESULTS names, keeping the lines already there.
 */
#include "results_file.hpp"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <thread>

namespace tombola::bench {

std::string ResultsFile::line(const std::string& program, const std::string& figures) {
    const std::time_t now = std::time(nullptr);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d", std::localtime(&now));
    // The core count is the machine's, not the number of threads the run used; the library gives 0
    // when it cannot tell.
    return std::string(date) + " | " + program + " | " +
           std::to_string(std::thread::hardware_concurrency()) + " cores | " + figures + " |";
}

bool ResultsFile::append(const std::string& program, const std::string& figures) {
    std::ofstream out(TOMBOLA_BENCH_RESULTS, std::ios::app);
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", TOMBOLA_BENCH_RESULTS);
        return false;
    }
    out << line(program, figures) << "\n";
    std::printf("appended to %s\n", TOMBOLA_BENCH_RESULTS);
    return true;
}

}  // namespace tombola::bench
