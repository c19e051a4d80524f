#pragma once
// The keys of standard input, a terminal in raw mode or a pipe, read without
// blocking the game: wait() sleeps until a key comes or the frame is due.
// Escape sequences (arrows, function keys) are read whole and dropped; a lone
// Escape is a key.

#include <deque>

namespace tombola::app {

class TerminalInput {
  public:
    static constexpr int kEnter = '\r';
    static constexpr int kEscape = 27;
    static constexpr int kCtrlC = 3;
    static constexpr int kBackspace = 127;

    // Waits up to `ms` milliseconds (0: just looks) for input and takes what
    // came.
    void wait(int ms);
    // The next key, or -1; peek() leaves it there.
    int next();
    [[nodiscard]] int peek() const { return keys_.empty() ? -1 : keys_.front(); }
    // Standard input has ended (a pipe's writer closed it, or Ctrl+D on a
    // terminal's empty line never gets here: raw mode passes it as a key).
    [[nodiscard]] bool ended() const { return ended_ && keys_.empty(); }

  private:
    void take(const unsigned char* bytes, long n);

    std::deque<int> keys_;
    bool ended_ = false;
    int escape_ = 0;  // 1 after ESC, 2 inside a sequence
};

}  // namespace tombola::app
