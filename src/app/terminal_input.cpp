#include "app/terminal_input.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tombola::app {

void TerminalInput::wait(int ms) {
    if (ended_) {
        if (ms > 0) poll(nullptr, 0, ms);
        return;
    }
    pollfd p{STDIN_FILENO, POLLIN, 0};
    int r = poll(&p, 1, ms);
    if (r <= 0) return;
    unsigned char buf[256];
    long n = read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
        take(buf, n);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        ended_ = true;
        // A lone Escape at the very end is still a key.
        if (escape_ == 1) keys_.push_back(kEscape);
        escape_ = 0;
    }
}

void TerminalInput::take(const unsigned char* bytes, long n) {
    for (long i = 0; i < n; ++i) {
        const int c = bytes[i];
        if (escape_ == 1) {
            if (c == '[' || c == 'O') {
                escape_ = 2;
                continue;
            }
            keys_.push_back(kEscape);
            escape_ = 0;
        } else if (escape_ == 2) {
            // Parameters and intermediates until the final byte.
            if (c >= 0x40 && c <= 0x7E) escape_ = 0;
            continue;
        }
        if (c == kEscape) {
            escape_ = 1;
            continue;
        }
        keys_.push_back(c == '\n' ? kEnter : (c == 8 ? kBackspace : c));
    }
    // An Escape that nothing followed in this read is a key of its own.
    if (escape_ == 1) {
        keys_.push_back(kEscape);
        escape_ = 0;
    }
}

int TerminalInput::next() {
    if (keys_.empty()) return -1;
    int k = keys_.front();
    keys_.pop_front();
    return k;
}

}  // namespace tombola::app
