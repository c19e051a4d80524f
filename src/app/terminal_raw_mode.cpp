#include "app/terminal_raw_mode.hpp"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace tombola::app {

namespace {

// Only what a signal handler may touch: plain values written before the
// handlers go in.
struct termios gSaved {};
volatile std::sig_atomic_t gSavedValid = 0;
std::atomic<bool> gStop{false};

void onStopSignal(int) { gStop = true; }

void onCrash(int sig) {
    TerminalRawMode::restore();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void restoreAtExit() { TerminalRawMode::restore(); }

}  // namespace

TerminalRawMode::TerminalRawMode() {
    gStop = false;
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGHUP, onStopSignal);
    // A reader that goes away (`| head`) ends the run through a failed write,
    // not through a signal that would leave the terminal raw.
    std::signal(SIGPIPE, SIG_IGN);
    if (!isatty(STDIN_FILENO)) return;
    struct termios t {};
    if (tcgetattr(STDIN_FILENO, &t) != 0) return;
    gSaved = t;
    gSavedValid = 1;
    static bool atExitSet = false;
    if (!atExitSet) {
        std::atexit(restoreAtExit);
        atExitSet = true;
    }
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, onCrash);
    // Bytes one by one, unechoed; Ctrl+C and Ctrl+Z arrive as keys. Output
    // processing stays on, so a line still ends with a carriage return.
    t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
    t.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR));
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    active_ = tcsetattr(STDIN_FILENO, TCSANOW, &t) == 0;
}

TerminalRawMode::~TerminalRawMode() {
    restore();
    gSavedValid = 0;
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, SIG_DFL);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, SIG_DFL);
}

bool TerminalRawMode::stopRequested() { return gStop; }

void TerminalRawMode::restore() {
    if (gSavedValid) tcsetattr(STDIN_FILENO, TCSANOW, &gSaved);
}

}  // namespace tombola::app
