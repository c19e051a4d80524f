#include "engine/store/store_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <vector>

namespace tombola::engine::store_files {

namespace fs = std::filesystem;

namespace {

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

void removeWithSiblings(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
    for (const char* s : kSiblingSuffixes) fs::remove(withSuffix(p, s), ec);
}

// Sorts "…damaged-<stamp>[-n]" copies oldest first: stamps sort as text, and
// within one second "-2" came after the bare stamp, "-10" after "-9".
bool olderCopy(const std::string& a, const std::string& b, size_t stampEnd) {
    const std::string sa = a.substr(0, stampEnd), sb = b.substr(0, stampEnd);
    if (sa != sb) return sa < sb;
    auto n = [&](const std::string& s) {
        return s.size() > stampEnd + 1 ? std::atoi(s.c_str() + stampEnd + 1) : 1;
    };
    return n(a) < n(b);
}

void pruneOldCopies(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".damaged-";
    const size_t stampEnd = prefix.size() + 16;  // YYYYMMDDTHHMMSSZ
    std::vector<std::string> copies;
    std::error_code ec;
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() < stampEnd || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(stampEnd);
        // The copy itself ("", "-2"), not its -wal or -shm.
        const bool copy =
            rest.empty() || (rest.size() > 1 && rest[0] == '-' &&
                             std::all_of(rest.begin() + 1, rest.end(),
                                         [](unsigned char c) { return std::isdigit(c) != 0; }));
        if (copy) copies.push_back(name);
    }
    if (copies.size() <= static_cast<size_t>(kKeptDamagedCopies)) return;
    std::sort(copies.begin(), copies.end(), [&](const std::string& a, const std::string& b) {
        return olderCopy(a, b, stampEnd);
    });
    for (size_t i = 0; i + kKeptDamagedCopies < copies.size(); ++i)
        removeWithSiblings(dir / copies[i]);
}

}  // namespace

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

bool makePrivateFolders(const fs::path& dir, std::string& error) {
    if (dir.empty()) return true;
    std::vector<fs::path> missing;
    for (fs::path p = dir; !p.empty(); p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                error = p.string() + " is not a folder";
                return false;
            }
            break;
        }
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            error = std::generic_category().message(errno);
            return false;
        }
        ::chmod(it->c_str(), 0700);  // the umask may have taken bits away, never added them
    }
    return true;
}

bool moveAside(const fs::path& file, fs::path& movedTo, std::string& error) {
    const std::string stamp = utcStamp();
    auto name = [&](int n) {
        std::string suffix = ".damaged-" + stamp;
        if (n > 1) suffix += "-" + std::to_string(n);
        return withSuffix(file, suffix);
    };
    // After the newest copy of this second, never in a gap older copies left:
    // the order of the names is the order of the damage.
    constexpr int kMaxPerSecond = 100;
    int n = 1;
    for (int i = 1; i < kMaxPerSecond; ++i) {
        bool taken = present(name(i));
        for (const char* s : kSiblingSuffixes) taken = taken || present(withSuffix(name(i), s));
        if (taken) n = i + 1;
    }
    if (n >= kMaxPerSecond) {
        error = "no free name beside it";
        return false;
    }
    const fs::path target = name(n);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* s : kSiblingSuffixes) {
        const fs::path sibling = withSuffix(file, s);
        if (!present(sibling)) continue;
        fs::rename(sibling, withSuffix(target, s), ec);
        if (ec) {
            // A stale WAL left beside a new database would be replayed into it.
            error = "its " + sibling.filename().string() + " could not be moved: " + ec.message();
            return false;
        }
    }
    movedTo = target;
    pruneOldCopies(file);
    return true;
}

void clearFailedOpen(const fs::path& file, bool createdHere) {
    if (createdHere) {
        removeWithSiblings(file);
        return;
    }
    // Another copy of the app may have the store open: its -wal and -shm are
    // then in use, however empty. SQLite holds a read lock on byte 128 of the
    // -shm for as long as a connection is open.
    const fs::path shm = withSuffix(file, "-shm");
    if (present(shm)) {
        const int fd = ::open(shm.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = 128;
        probe.l_len = 1;
        const bool inUse = ::fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
        ::close(fd);
        if (inUse) return;
    }
    std::error_code ec;
    const fs::path wal = withSuffix(file, "-wal");
    if (present(wal) && fs::file_size(wal, ec) == 0 && !ec) fs::remove(wal, ec);
    if (!present(wal)) fs::remove(shm, ec);
}

std::string kindOfNonFile(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return "not a file";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISFIFO(st.st_mode)) return "a pipe";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "not a regular file";
}

}  // namespace tombola::engine::store_files
