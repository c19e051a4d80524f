#pragma once
// Counts the windowed loop's frames, run and drawn, and with a file given
// (--frame-log) writes them there: a line a second while frames run and one
// whenever the loop starts to rest, so the counts at any moment of rest are
// the last line's. Each line: seconds since the start, frames run, frames drawn.

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

namespace tombola::app {

class FrameLog {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FrameLog(const std::string& path);

    void frameRun(bool drawn);
    // The loop is about to wait for an event.
    void resting();
    [[nodiscard]] uint64_t run() const { return run_; }
    [[nodiscard]] uint64_t drawn() const { return drawn_; }

  private:
    void write();

    std::ofstream out_;
    Clock::time_point start_ = Clock::now(), lastLine_ = start_;
    uint64_t run_ = 0, drawn_ = 0;
};

}  // namespace tombola::app
