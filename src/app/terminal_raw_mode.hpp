#pragma once
// Keys without Enter: puts the terminal on standard input into raw mode
// (no line editing, no echo, Ctrl+C as a key) for as long as it lives, and
// gives the terminal back as it was on every way out: the destructor, exit(),
// SIGINT/SIGTERM/SIGHUP, and a crash (the signal is raised again afterwards).
// On anything that is not a terminal (a pipe, a file) it does nothing.

#include <atomic>

namespace tombola::app {

class TerminalRawMode {
  public:
    TerminalRawMode();
    ~TerminalRawMode();
    TerminalRawMode(const TerminalRawMode&) = delete;
    TerminalRawMode& operator=(const TerminalRawMode&) = delete;

    [[nodiscard]] bool active() const { return active_; }
    // Set by SIGINT, SIGTERM and SIGHUP: the caller winds down as on Q.
    [[nodiscard]] static bool stopRequested();

    // Puts the saved settings back; safe in a signal handler, harmless twice.
    static void restore();

  private:
    bool active_ = false;
};

}  // namespace tombola::app
