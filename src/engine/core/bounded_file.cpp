/*
 * Opens the path first and then examines the open descriptor, so the kind and size tested belong
 * to the very file that is read. The size from fstat sets the buffer, a loop fills it, and one
 * further read finds out whether the file has grown.
 */
#include "engine/core/bounded_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace tombola::engine {

namespace {

BoundedFile::Result fail(std::string why) {
    BoundedFile::Result r;
    r.error = std::move(why);
    return r;
}

std::string kind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Closes the descriptor on every way out of read.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

BoundedFile::Result BoundedFile::read(const std::filesystem::path& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a pipe with no writer would otherwise wait for one.
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (f.fd < 0) {
        // Saved at once, since strerror and the string work may change errno.
        const int err = errno;
        Result r = fail(std::strerror(err));
        // ENOTDIR is absence too: when a is a plain file, nothing can exist at a/b.
        r.missing = err == ENOENT || err == ENOTDIR;
        return r;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail("it is " + kind(st.st_mode));
    if (st.st_size < 0 || static_cast<std::size_t>(st.st_size) > maxBytes)
        return fail("too large (" + std::to_string(st.st_size) + " bytes, at most " +
                    std::to_string(maxBytes) + ")");

    Result r;
    try {
        r.bytes.resize(static_cast<std::size_t>(st.st_size));
    } catch (const std::bad_alloc&) {
        return fail("not enough memory to read it");
    }
    std::size_t got = 0;
    // A read may give fewer bytes than asked for, so each pass goes on from got.
    while (got < r.bytes.size()) {
        const ssize_t n = ::read(f.fd, r.bytes.data() + got, r.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) break;  // it shrank while being read: take what is there
        got += static_cast<std::size_t>(n);
    }
    r.bytes.resize(got);
    // It grew while being read: beyond the limit is still refused.
    char extra = 0;
    ssize_t more = 0;
    do {
        more = ::read(f.fd, &extra, 1);
    } while (more < 0 && errno == EINTR);
    // With a limit of 100, a file filled to 100 that has more is too large; one that had 60 and
    // has more has changed.
    if (more > 0 && got >= maxBytes)
        return fail("too large (more than " + std::to_string(maxBytes) + " bytes)");
    if (more > 0) return fail("it changed while being read");
    return r;
}

}  // namespace tombola::engine
