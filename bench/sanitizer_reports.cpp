#include "sanitizer_reports.hpp"

#include <atomic>

namespace {

std::atomic<int> gReports{0};

}  // namespace

// The sanitizer runtime calls this after each report it prints (a weak hook
// of its own; this definition replaces it). Unused in other builds.
extern "C" void __ubsan_on_report() { gReports.fetch_add(1, std::memory_order_relaxed); }

namespace tombola::bench {

int SanitizerReports::count() { return gReports.load(std::memory_order_relaxed); }

int SanitizerReports::inOutput(const std::string& output) {
    int n = 0;
    for (const char* mark : {"runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer"})
        for (size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1))
            ++n;
    return n;
}

}  // namespace tombola::bench
