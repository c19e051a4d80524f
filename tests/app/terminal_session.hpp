#pragma once
// The tombola binary as a person at a terminal or a script at a pipe would
// run it: started with no display, fed keys, and read line by line. Reads
// block until the line asked for comes or the program ends; nothing here
// waits for a time.

#include <sys/types.h>

#include <optional>
#include <regex>  // IWYU pragma: export
#include <string>
#include <vector>

namespace tombola::test {

class TerminalSession {
  public:
    enum class Mode { Pty, Pipe };

    // `dir` holds the store and an empty config folder; args follow the binary.
    TerminalSession(Mode mode, const std::string& dir, std::vector<std::string> args);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    void send(const std::string& keys);
    // A pipe's writer closes it: the program sees the end of its input.
    void closeInput();
    void signal(int sig);

    // The next line (after the ones already taken) that matches, as its
    // whole match and groups; empty once the program has ended without one.
    // Escape sequences, carriage returns and the status line rewritten in
    // place are taken out of what the program wrote.
    std::optional<std::vector<std::string>> waitFor(const std::regex& line);
    // The program's exit status once it ends (-1 if killed by a signal).
    int wait();
    // Every line read so far.
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    [[nodiscard]] std::string transcript() const;
    // Whether the terminal is back in line mode with echo (a pty only).
    [[nodiscard]] bool terminalRestored() const;

  private:
    bool readMore();
    void split();

    Mode mode_;
    pid_t pid_ = -1;
    int in_ = -1;   // what the program reads
    int out_ = -1;  // what it writes (the pty's master for both in a pty)
    std::string pending_;
    std::vector<std::string> lines_;
    size_t taken_ = 0;
    std::vector<std::string> keep_;  // strings behind the exec arguments
    bool ended_ = false;
    int status_ = 0;
    bool reaped_ = false;
};

}  // namespace tombola::test
