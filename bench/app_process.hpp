#pragma once
// The tombola binary as a child process: started headless on a script and a
// store, its output collected, waited for or killed, with its resource use.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tombola::bench {

class AppProcess {
  public:
    struct Exit {
        bool signalled = false;
        int code = -1;           // exit status, or the signal number
        long maxRssKb = 0;       // peak resident memory of the child
        double wallSeconds = 0;  // from the start to the exit
        std::string output;      // standard output and error, interleaved
    };

    // Starts `binary --headless --seed SEED --store STORE --script SCRIPT`.
    AppProcess(const std::string& binary, const std::filesystem::path& script,
               const std::filesystem::path& store, unsigned long seed,
               std::vector<std::string> extra = {});
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    [[nodiscard]] bool started() const { return pid_ > 0; }
    // Reads output until `text` appears (true), the child ends or `seconds` pass.
    bool waitForOutput(const std::string& text, double seconds);
    // Seconds from the start until `text` first appeared; negative if not yet.
    [[nodiscard]] double outputTime(const std::string& text) const;
    void kill(int signal);
    // Waits for the end, at most `seconds` (then SIGKILL).
    Exit wait(double seconds);

  private:
    void drain(double timeoutSeconds);

    pid_t pid_ = -1;
    int out_ = -1;
    double start_ = 0;
    std::string output_;
    std::vector<std::pair<std::string::size_type, double>>
        chunks_;  // output offset -> arrival time
    bool ended_ = false;
};

}  // namespace tombola::bench
