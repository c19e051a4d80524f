#pragma once
// The benchmarks' shared record: one dated line per run in bench/RESULTS.md,
// with the machine's core count.

#include <string>

namespace tombola::bench {

class ResultsFile {
  public:
    // "2026-01-02 | program | 15 cores | figures |"
    static std::string line(const std::string& program, const std::string& figures);
    // Appends the line and says where; false if the file cannot be written.
    static bool append(const std::string& program, const std::string& figures);
};

}  // namespace tombola::bench
