/*
 * Starts the tombola binary on a pseudo-terminal or a pair of pipes and turns what it writes into
 * plain lines. Bytes travel from readMore() into pending_, split() cuts them into lines_, and
 * waitFor() walks those lines with taken_ as its cursor. Reading happens only inside waitFor() and
 * wait(), so lines() and transcript() show no more than those two have pulled in. Once wait() has
 * reaped the child, reaped_ stops later signals to its pid.
 */
#include "terminal_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace tombola::test {

namespace {

// Colour codes and the status line's cursor moves.
std::string stripEscapes(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Skips ESC [ up to its final byte, 0x40 to 0x7E; the loop's own ++i then steps over that
        // byte. "\033[31mHi" gives "Hi".
        if (s[i] == '\033' && i + 1 < s.size() && s[i + 1] == '[') {
            i += 2;
            while (i < s.size() && !(s[i] >= 0x40 && s[i] <= 0x7E)) ++i;
            continue;
        }
        if (s[i] == '\r') continue;
        out += s[i];
    }
    return out;
}

// Called in the forked child only, so the test process keeps its own environment.
void childEnvironment(const std::string& dir, bool pty) {
    // No display at all: SDL's off-screen driver is not offered either.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    unsetenv("NO_COLOR");
    // A terminal that takes colour and the status line, so that path is read too.
    if (pty) setenv("TERM", "xterm", 1);
}

}  // namespace

TerminalSession::TerminalSession(Mode mode, const std::string& dir, std::vector<std::string> args)
    : mode_(mode) {
    // All strings go into keep_ before any pointer is taken, because a growing vector may move
    // them and leave argv dangling.
    keep_.push_back(TOMBOLA_BIN);
    for (auto& a : args) keep_.push_back(std::move(a));
    std::vector<char*> argv;
    for (auto& a : keep_) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (mode == Mode::Pty) {
        int master = -1;
        struct winsize size {};
        size.ws_col = 120;
        size.ws_row = 40;
        pid_ = forkpty(&master, nullptr, nullptr, &size);
        if (pid_ < 0) throw std::runtime_error("forkpty failed");
        if (pid_ == 0) {
            childEnvironment(dir, true);
            execv(argv[0], argv.data());
            // Reached only if execv fails. _exit skips the exit handlers copied from the test
            // process, and wait() then reports 127.
            _exit(127);
        }
        in_ = out_ = master;
        return;
    }
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        // The diagnostics go with the output, as a person would see them.
        dup2(fromChild[1], STDERR_FILENO);
        // A child still holding toChild[1] would never see the end of its own input.
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
        childEnvironment(dir, false);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent drops the child's ends; with fromChild[1] open here, read() would never report
    // the end of output.
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    // A child that has gone must not kill the test with SIGPIPE on a write.
    ::signal(SIGPIPE, SIG_IGN);
}

TerminalSession::~TerminalSession() {
    if (pid_ > 0 && !reaped_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    // In a pty both members hold the same descriptor, which must be closed once.
    if (in_ >= 0 && in_ != out_) close(in_);
    if (out_ >= 0) close(out_);
}

void TerminalSession::send(const std::string& keys) {
    const char* p = keys.data();
    size_t left = keys.size();
    while (left > 0) {
        ssize_t n = write(in_, p, left);
        if (n < 0 && errno == EINTR) continue;
        // Any other error ends the send quietly, as when the program has gone; the test notices
        // through waitFor().
        if (n <= 0) return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

void TerminalSession::closeInput() {
    // A pty is left open, since its one descriptor also carries the output.
    if (mode_ == Mode::Pipe && in_ >= 0) {
        close(in_);
        in_ = -1;
    }
}

void TerminalSession::signal(int sig) {
    if (pid_ > 0 && !reaped_) kill(pid_, sig);
}

bool TerminalSession::readMore() {
    if (ended_) return false;
    char buf[4096];
    for (;;) {
        ssize_t n = read(out_, buf, sizeof buf);
        if (n > 0) {
            pending_.append(buf, static_cast<size_t>(n));
            split();
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        // The end of a pipe, or EIO from a pty whose program has gone.
        ended_ = true;
        // Text without a final newline, such as a prompt, becomes a line only here, when the
        // output ends.
        if (!pending_.empty()) {
            lines_.push_back(stripEscapes(pending_));
            pending_.clear();
        }
        return false;
    }
}

void TerminalSession::split() {
    size_t nl;
    while ((nl = pending_.find('\n')) != std::string::npos) {
        std::string raw = pending_.substr(0, nl);
        // The status line is erased before each line: the line is what follows the last erase.
        if (size_t erase = raw.rfind("\033[K"); erase != std::string::npos) raw.erase(0, erase + 3);
        lines_.push_back(stripEscapes(raw));
        pending_.erase(0, nl + 1);
    }
}

std::optional<std::vector<std::string>> TerminalSession::waitFor(const std::regex& re) {
    for (;;) {
        while (taken_ < lines_.size()) {
            // The cursor moves before the match is tried, so lines that don't match are passed
            // over for good.
            const std::string& line = lines_[taken_++];
            std::smatch m;
            if (std::regex_search(line, m, re)) return std::vector<std::string>(m.begin(), m.end());
        }
        // The last read may return false and still have added a line, so the cursor is checked
        // before giving up.
        if (!readMore() && taken_ >= lines_.size()) return std::nullopt;
    }
}

int TerminalSession::wait() {
    // Output is drained before waitpid, as a child blocked on a full pipe would never exit.
    while (readMore()) {
    }
    if (!reaped_) {
        waitpid(pid_, &status_, 0);
        reaped_ = true;
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

bool TerminalSession::terminalRestored() const {
    struct termios t {};
    if (mode_ != Mode::Pty || tcgetattr(out_, &t) != 0) return false;
    return (t.c_lflag & ICANON) && (t.c_lflag & ECHO) && (t.c_lflag & ISIG);
}

std::string TerminalSession::transcript() const {
    std::string out;
    for (const auto& l : lines_) out += l + "\n";
    return out;
}

}  // namespace tombola::test
