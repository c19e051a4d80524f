#pragma once
// Opens a web address in the system's browser. Only http and https addresses
// are opened, and each goes to the desktop's opener (xdg-open) as a single
// argument of a spawned process, never through a shell. Anything else is
// refused with one logged line. Headless, addresses are logged and recorded
// instead of opened.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace tombola::engine {

class UrlOpener {
  public:
    enum class Mode { Desktop, Headless };

    explicit UrlOpener(Mode mode, std::string program = "xdg-open");
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // True when the address was handed over (or, headless, recorded).
    bool open(std::string_view url);

    // An absolute http or https address with a host and no control
    // characters or spaces; the scheme in any case.
    [[nodiscard]] static bool isWebAddress(std::string_view url);

    // Every address handed over or recorded, in order.
    [[nodiscard]] const std::vector<std::string>& opened() const { return opened_; }
    // Every address refused, in order.
    [[nodiscard]] const std::vector<std::string>& refused() const { return refused_; }
    [[nodiscard]] Mode mode() const { return mode_; }

    // Waits for the openers started so far to exit (tests; an opener may
    // otherwise run as long as the browser it starts).
    void waitForChildren();
    // Collects the openers that have exited, without waiting, so none stays a
    // zombie; the app calls it every frame.
    void poll();
    // Openers started and not yet collected.
    [[nodiscard]] size_t running() const { return children_.size(); }

  private:
    bool spawn(const std::string& url);
    void reap(bool block);

    Mode mode_;
    std::string program_;
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
    std::vector<pid_t> children_;
};

}  // namespace tombola::engine
