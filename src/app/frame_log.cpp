/*
 * Keeps running totals of frames and writes them out through write, which frameRun calls at most
 * once a second and resting calls at once.
 */
#include "app/frame_log.hpp"

#include <cstdio>

#include "engine/core/log.hpp"

namespace tombola::app {

FrameLog::FrameLog(const std::string& path) {
    if (path.empty()) return;
    out_.open(path, std::ios::trunc);
    if (!out_) engine::Log::warning("cannot write the frame log " + path);
}

void FrameLog::frameRun(bool drawn) {
    ++run_;
    if (drawn) ++drawn_;
    if (out_ && Clock::now() - lastLine_ >= std::chrono::seconds(1)) write();
}

void FrameLog::resting() {
    if (out_) write();
}

void FrameLog::write() {
    // Lines written at rest also restart the second that frameRun waits for.
    lastLine_ = Clock::now();
    char line[96];
    std::snprintf(line, sizeof line, "%.3f %llu %llu\n",
                  std::chrono::duration<double>(lastLine_ - start_).count(),
                  static_cast<unsigned long long>(run_), static_cast<unsigned long long>(drawn_));
    // Flushed so that a reader sees the line while the program is still running.
    out_ << line << std::flush;
}

}  // namespace tombola::app
