#pragma once
// Reports the undefined-behaviour sanitizer made in this process, and those a
// child wrote to its output: the reliability programs count each as a fault,
// since the sanitizer by itself only prints and goes on.

#include <string>

namespace tombola::bench {

class SanitizerReports {
  public:
    // Reports made in this process so far (always 0 in a build without it).
    static int count();
    // Reports in a child's output: UBSan's "runtime error:" lines and any
    // AddressSanitizer or LeakSanitizer error.
    static int inOutput(const std::string& output);
};

}  // namespace tombola::bench
