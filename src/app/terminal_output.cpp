/*
 * Turns lines, styles and status text into bytes on standard output. The constructor settles the
 * terminal questions once, and the other methods rely on those flags. Text from line(),
 * setStatus() and finish() goes out through write(), which stops for good after a failed write.
 * statusText_ mirrors what stands on the bottom row, so line() can erase it and draw it again
 * below the new text.
 */
#include "app/terminal_output.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tombola::app {

namespace {

bool wantsCursorMoves() {
    if (!isatty(STDOUT_FILENO)) return false;
    const char* term = std::getenv("TERM");
    return term && *term && std::strcmp(term, "dumb") != 0;
}

}  // namespace

TerminalOutput::TerminalOutput(bool forcePlain) {
    status_ = !forcePlain && wantsCursorMoves();
    // An empty NO_COLOR counts as unset; colour also needs the status line's terminal.
    const char* noColour = std::getenv("NO_COLOR");
    colour_ = status_ && !(noColour && *noColour);
}

void TerminalOutput::write(std::string_view bytes) {
    while (!broken_ && !bytes.empty()) {
        ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0) {
            // An interrupted call wrote nothing, so the same bytes are tried again.
            if (errno == EINTR) continue;
            broken_ = true;
            return;
        }
        // A write may take only part of the bytes; the loop sends the rest.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void TerminalOutput::finish() {
    if (status_ && !statusText_.empty()) write("\r\033[K");
    statusText_.clear();
}

void TerminalOutput::line(std::string_view text) {
    // Erase, text and status are joined first and handed over in one write.
    std::string out;
    if (status_ && !statusText_.empty()) out += "\r\033[K";
    out += text;
    out += '\n';
    if (status_ && !statusText_.empty()) out += statusText_;
    write(out);
}

void TerminalOutput::setStatus(std::string text) {
    if (!status_ || text == statusText_) return;
    statusText_ = std::move(text);
    write("\r\033[K" + statusText_);
}

std::string TerminalOutput::styled(Style style, std::string_view text) const {
    if (!colour_ || style == Style::None) return std::string(text);
    const char* code = "";
    switch (style) {
        case Style::Call:
            code = "\033[1;33m";
            break;  // bold yellow
        case Style::Drawn:
            code = "\033[1;30;42m";
            break;  // dark on green
        case Style::Dim:
            code = "\033[2m";
            break;
        case Style::Warn:
            code = "\033[31m";
            break;
        case Style::None:
            break;
    }
    return std::string(code) + std::string(text) + "\033[0m";
}

}  // namespace tombola::app
