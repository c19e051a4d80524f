/*
 * Checks that a string is an absolute http or https address with a host, then records it or starts
 * the opener program on it as a child process. open() drives this: it collects finished children,
 * checks the address, and in desktop mode calls spawn(), which adds the new pid to children_.
 * reap() takes pids out of that list again, for open(), poll(), waitForChildren() and the
 * destructor. The browser build has its own spawn() and reap(), so both are compiled out here.
 */
#include "engine/system/url_opener.hpp"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/log.hpp"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace tombola::engine {
namespace {

bool isControlOrSpace(unsigned char c) { return c <= 0x20 || c == 0x7f; }

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The address as it can safely go into one log line.
std::string printable(std::string_view s) {
    // The limit counts input bytes, not output characters. A newline becomes the four characters
    // \x0a, so the result can grow past 200, while the 8 bytes of `buf` hold one escape with its
    // terminator.
    constexpr size_t kMax = 200;
    std::string out;
    for (const char ch : s.substr(0, kMax)) {
        const auto c = static_cast<unsigned char>(ch);  // a byte, for the range test and the escape
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (s.size() > kMax) out += "...";
    return out;
}

}  // namespace

UrlOpener::UrlOpener(Mode mode, std::string program) : mode_(mode), program_(std::move(program)) {}

UrlOpener::~UrlOpener() { reap(false); }

bool UrlOpener::isWebAddress(std::string_view url) {
    for (const char c : url)
        if (isControlOrSpace(static_cast<unsigned char>(c))) return false;
    // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string_view scheme = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
    for (const char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    if (!equalsIgnoreCase(scheme, "http") && !equalsIgnoreCase(scheme, "https")) return false;
    // "//" authority, whose host (after any user info, before any port) is not empty.
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return false;
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos || close == 1)
            return false;  // "[" without an IPv6 address
        return true;
    }
    host = host.substr(0, host.find(':'));
    return !host.empty();
}

bool UrlOpener::open(std::string_view url) {
    reap(false);
    if (!isWebAddress(url)) {
        refused_.emplace_back(url);
        Log::warning("refused to open \"" + printable(url) +
                     "\": only http and https addresses are opened");
        return false;
    }
    std::string address(url);
    if (mode_ == Mode::Headless) {
        Log::info("headless: not opening " + address);
        opened_.push_back(std::move(address));
        return true;
    }
    if (!spawn(address)) return false;
    opened_.push_back(std::move(address));
    return true;
}

// The browser build opens a new tab instead (web_url_opener.cpp).
#ifndef __EMSCRIPTEN__
bool UrlOpener::spawn(const std::string& url) {
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, hence strerror(rc) below rather than errno. It
    // looks the program up in PATH.
    const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::warning("could not open " + url + ": " + program_ + " did not start (" +
                     std::strerror(rc) + ")");
        return false;
    }
    children_.push_back(pid);
    return true;
}

void UrlOpener::reap(bool block) {
    std::erase_if(children_, [block](pid_t pid) {
        int status = 0;
        pid_t r = 0;
        do {
            r = ::waitpid(pid, &status, block ? 0 : WNOHANG);
        } while (r < 0 && errno == EINTR);
        // waitpid gives 0 only under WNOHANG, for a child still running, and that pid stays
        // listed. The pid itself means the child was collected; -1 drops the entry too, so a later
        // blocking call doesn't try it again.
        return r != 0;  // exited, or no longer ours to wait for
    });
}

#endif

void UrlOpener::waitForChildren() { reap(true); }

void UrlOpener::poll() {
    if (!children_.empty()) reap(false);
}

}  // namespace tombola::engine
