/*
 * Runs a program as a child whose standard output and error share one pipe, and notes when each
 * piece of output arrived. Both waits pull output through drain, the one place that reads the
 * pipe, and outputTime sees just what those reads have gathered. Once wait has reaped the child,
 * ended_ keeps later signals off its process number, which the system may reuse.
 */
#include "app_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace tombola::bench {

namespace {
double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

AppProcess::AppProcess(const std::string& binary, const std::filesystem::path& script,
                       const std::filesystem::path& store, unsigned long seed,
                       std::vector<std::string> extra) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    std::vector<std::string> args = {binary,    "--headless",   "--seed",   std::to_string(seed),
                                     "--store", store.string(), "--script", script.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    start_ = now();
    pid_ = ::fork();
    // _exit leaves the stdio buffers copied from the parent unflushed. A failed exec shows up as
    // exit code 127, while started() still holds.
    if (pid_ == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent's write end is closed by now, or read would never report the end of the output.
    out_ = fds[0];
    if (pid_ < 0) {
        ::close(out_);
        out_ = -1;
    }
}

AppProcess::~AppProcess() {
    if (pid_ > 0 && !ended_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
}

void AppProcess::drain(double timeoutSeconds) {
    if (out_ < 0) return;
    pollfd p{out_, POLLIN, 0};
    int ms = static_cast<int>(timeoutSeconds * 1000);
    if (::poll(&p, 1, ms) <= 0) return;
    char buf[4096];
    ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) {
        ::close(out_);
        out_ = -1;
        return;
    }
    chunks_.emplace_back(output_.size(), now() - start_);
    output_.append(buf, static_cast<size_t>(n));
}

bool AppProcess::waitForOutput(const std::string& text, double seconds) {
    const double end = now() + seconds;
    while (output_.find(text) == std::string::npos) {
        if (out_ < 0 || now() >= end) return false;
        drain(std::min(0.05, end - now()));
    }
    return true;
}

double AppProcess::outputTime(const std::string& text) const {
    auto at = output_.find(text);
    if (at == std::string::npos) return -1;
    double t = -1;
    // Offsets mark where chunks begin: with 0, 100 and 150, text found at 120 gets the time of the
    // chunk at 100, even if its tail came later.
    for (auto& [offset, time] : chunks_)
        if (offset <= at) t = time;
    return t;
}

void AppProcess::kill(int signal) {
    if (pid_ > 0 && !ended_) ::kill(pid_, signal);
}

AppProcess::Exit AppProcess::wait(double seconds) {
    Exit e;
    if (pid_ <= 0) return e;
    const double end = now() + seconds;
    int status = 0;
    rusage use{};
    while (true) {
        // Reading here keeps a child with much output from blocking on a full pipe and so never
        // exiting.
        drain(0.02);
        pid_t r = ::wait4(pid_, &status, WNOHANG, &use);
        if (r == pid_) break;
        if (now() >= end) {
            ::kill(pid_, SIGKILL);
            ::wait4(pid_, &status, 0, &use);
            break;
        }
    }
    ended_ = true;
    e.wallSeconds = now() - start_;
    // Output can remain in the pipe after the exit. Fifty drains of at most 0.2 s bound this to
    // about 10 s if another process still holds the write end.
    for (int i = 0; i < 50 && out_ >= 0; ++i) drain(0.2);
    e.output = output_;
    e.maxRssKb = use.ru_maxrss;
    if (WIFSIGNALED(status)) {
        e.signalled = true;
        e.code = WTERMSIG(status);
    } else {
        e.code = WEXITSTATUS(status);
    }
    return e;
}

}  // namespace tombola::bench
