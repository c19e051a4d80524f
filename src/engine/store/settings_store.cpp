#include "engine/store/settings_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <limits>
#include <system_error>
#include <utility>

#ifdef __EMSCRIPTEN__
#include "engine/store/web_storage_sync.hpp"
#endif

namespace tombola::engine {

namespace fs = std::filesystem;

namespace {

// Marks the file as ours in the SQLite header ("TMBL"), so a foreign SQLite
// database at our path is recognised without opening it for writing.
constexpr std::uint32_t kApplicationId = 0x544D424C;
constexpr int kSchemaVersion = 1;
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;

// Files SQLite keeps beside the database; they travel with it when it is moved aside.
constexpr std::array<const char*, 3> kSiblingSuffixes = {"-wal", "-shm", "-journal"};

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

using Rows = std::map<std::string, std::variant<std::int32_t, float>, std::less<>>;

// Why an attempt to open the file did not give a usable store.
enum class Outcome {
    Ok,
    Damaged,     // the file's contents are not a store of ours: move it aside
    Unavailable  // the location cannot be used (permissions, locks, I/O): keep the file
};

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;  // for the log line when not Ok
    DbPtr db;
    StmtPtr upsert;
    Rows rows;
    bool readOnly = false;  // the file is ours but marked read-only: still readable
};

Attempt failed(Outcome outcome, std::string reason) {
    Attempt a;
    a.outcome = outcome;
    a.reason = std::move(reason);
    return a;
}

std::string errno_text(int err) { return std::generic_category().message(err); }

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Contents that cannot be a store, as opposed to a location we may not use.
bool is_content_error(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Attempt sqlite_failure(sqlite3* db, int rc, const char* doing) {
    std::string reason = std::string(doing) + ": " + sqlite3_errmsg(db);
    return failed(is_content_error(rc) ? Outcome::Damaged : Outcome::Unavailable,
                  std::move(reason));
}

enum class Header { Empty, Ours, NotSqlite, Foreign, Unreadable };

// Reads only the 100-byte SQLite header, so nothing that is not ours is ever
// opened by SQLite (which could replay or rewrite someone else's journal).
Header read_header(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Header::Unreadable;
    std::array<unsigned char, 100> h{};
    in.read(reinterpret_cast<char*>(h.data()), static_cast<std::streamsize>(h.size()));
    const auto got = in.gcount();
    if (got == 0) return Header::Empty;
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL
    if (got < static_cast<std::streamsize>(h.size()) ||
        std::memcmp(h.data(), kMagic, sizeof kMagic) != 0) {
        return Header::NotSqlite;
    }
    const std::uint32_t app = (std::uint32_t{h[68]} << 24) | (std::uint32_t{h[69]} << 16) |
                              (std::uint32_t{h[70]} << 8) | std::uint32_t{h[71]};
    return app == kApplicationId ? Header::Ours : Header::Foreign;
}

// Creates the table in rollback-journal mode before WAL is switched on, so
// the main file holds the schema from the start: a kill before the first
// checkpoint then never leaves a zero-page database beside a WAL.
std::string create_schema(sqlite3* db) {
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE settings("
        "  key TEXT PRIMARY KEY NOT NULL,"
        "  kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"
        "  value NOT NULL"
        ") WITHOUT ROWID;"
        "PRAGMA application_id = " +
        std::to_string(static_cast<std::int32_t>(kApplicationId)) +
        ";"
        "PRAGMA user_version = " +
        std::to_string(kSchemaVersion) +
        ";"
        "COMMIT;";
    if (exec(db, sql.c_str())) return {};
    std::string error = sqlite3_errmsg(db);
    exec(db, "ROLLBACK");
    return error.empty() ? "unknown error" : error;
}

int pragma_int(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return -1;
    StmtPtr stmt(raw);
    return sqlite3_step(stmt.get()) == SQLITE_ROW ? sqlite3_column_int(stmt.get(), 0) : -1;
}

// Checks the database is intact and ours, and reads every row.
Attempt load_rows(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
    if (rc != SQLITE_OK) return sqlite_failure(db, rc, "reading it failed");
    StmtPtr check(raw);
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return sqlite_failure(db, rc, "reading it failed");
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::strcmp(verdict, "ok") != 0) {
        return failed(Outcome::Damaged,
                      std::string("it is corrupt: ") + (verdict ? verdict : "no verdict"));
    }
    check.reset();

    Attempt a;
    const int tables = pragma_int(db, "SELECT count(*) FROM sqlite_schema");
    if (tables < 0) return failed(Outcome::Unavailable, "reading it failed");
    if (tables == 0) {
        const std::string error = create_schema(db);
        if (!error.empty()) return failed(Outcome::Unavailable, "creating it failed: " + error);
        return a;
    }
    if (static_cast<std::uint32_t>(pragma_int(db, "PRAGMA application_id")) != kApplicationId ||
        pragma_int(db, "PRAGMA user_version") != kSchemaVersion) {
        return failed(Outcome::Damaged, "it has an unknown layout");
    }
    rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &raw, nullptr);
    if (rc != SQLITE_OK) {
        // A missing table or column is a foreign layout, not a location problem.
        return failed(Outcome::Damaged, "it has an unknown layout");
    }
    StmtPtr select(raw);
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const int kind = sqlite3_column_int(select.get(), 1);
        const int type = sqlite3_column_type(select.get(), 2);
        if (key == nullptr) return failed(Outcome::Damaged, "it holds a row without a key");
        if (kind == kKindInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select.get(), 2);
            if (v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max()) {
                return failed(Outcome::Damaged, std::string("key ") + key + " is out of range");
            }
            a.rows.emplace(key, static_cast<std::int32_t>(v));
        } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            a.rows.emplace(key, static_cast<float>(sqlite3_column_double(select.get(), 2)));
        } else {
            return failed(Outcome::Damaged, std::string("key ") + key + " has a malformed value");
        }
    }
    if (rc != SQLITE_DONE) return sqlite_failure(db, rc, "reading it failed");
    return a;
}

Attempt try_open(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return failed(Outcome::Damaged, "it is not a regular file");
        // The owner-write bit, not only access(): root may write anything, but a
        // file someone marked read-only is not ours to write into.
        if ((st.st_mode & S_IWUSR) == 0 || ::access(file.c_str(), W_OK) != 0) {
            Attempt a = failed(Outcome::Damaged, "it is read-only");
            a.readOnly = true;
            return a;
        }
        switch (read_header(file)) {
            case Header::Empty:
            case Header::Ours:
                break;
            case Header::NotSqlite:
                return failed(Outcome::Damaged, "it is not a SQLite database");
            case Header::Foreign:
                return failed(Outcome::Damaged, "it is not a tombola settings database");
            case Header::Unreadable:
                return failed(Outcome::Unavailable, "it cannot be read");
        }
        if ((st.st_mode & 077) != 0) ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    } else {
        // Created here rather than by SQLite so that it is private (0600) from the
        // first byte; SQLite gives its -wal and -shm files the same mode.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return failed(Outcome::Unavailable, "it cannot be created: " + errno_text(errno));
        ::close(fd);
    }

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
        return failed(is_content_error(rc) ? Outcome::Damaged : Outcome::Unavailable,
                      std::string("it cannot be opened: ") + sqlite3_errstr(rc));
    }
    sqlite3_extended_result_codes(db.get(), 1);
    // Another running copy may hold the lock for a moment; wait a little for it
    // rather than report a good file as unusable.
    sqlite3_busy_timeout(db.get(), 250);

    Attempt a = load_rows(db.get());
    if (a.outcome != Outcome::Ok) return a;

    // Durability: in WAL mode synchronous=NORMAL already survives a killed
    // process (a commit is in the OS page cache before it returns), but a power
    // cut could roll back the last few commits. FULL syncs the WAL on every
    // commit, so a write is also on the medium when it returns. Writes here are
    // human-paced (a setting, a drawn ball) and a batch is one commit, so the
    // one fsync per commit is cheap enough to lose no drawn ball to a power cut.
    // If the file system refuses WAL, the rollback journal with FULL is just as
    // durable, only slower, so that is not treated as an error.
    exec(db.get(), "PRAGMA journal_mode = WAL");
    exec(db.get(), "PRAGMA synchronous = FULL");

    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db.get(),
                            "INSERT OR REPLACE INTO settings(key, kind, value) VALUES (?, ?, ?)",
                            -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return sqlite_failure(db.get(), rc, "preparing it failed");
    a.upsert.reset(stmt);
    a.db = std::move(db);
    return a;
}

// The settings of a store we may read but not write, opened read-only so
// nothing about it changes; empty when it is not a readable store of ours.
Rows read_only_rows(const fs::path& file) {
    if (read_header(file) != Header::Ours) return {};
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) return {};
    Attempt a = load_rows(db.get());
    return a.outcome == Outcome::Ok ? std::move(a.rows) : Rows{};
}

std::string utc_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

fs::path with_suffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// Renames the file (and its SQLite siblings, keeping their pairing so the
// moved copy still opens with its WAL) to "<name>.damaged-<UTC stamp>".
// Never overwrites: a second damage in the same second gets "-2", "-3", ...
bool move_aside(const fs::path& file, fs::path& moved_to, std::string& error) {
    const std::string stamp = utc_stamp();
    std::error_code ec;
    for (int n = 1; n < 100; ++n) {
        std::string suffix = ".damaged-" + stamp;
        if (n > 1) suffix += "-" + std::to_string(n);
        const fs::path target = with_suffix(file, suffix);
        bool taken = fs::exists(fs::symlink_status(target, ec));
        for (const char* s : kSiblingSuffixes) {
            taken = taken || fs::exists(fs::symlink_status(with_suffix(target, s), ec));
        }
        if (taken) continue;

        fs::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        for (const char* s : kSiblingSuffixes) {
            const fs::path sibling = with_suffix(file, s);
            if (!fs::exists(fs::symlink_status(sibling, ec))) continue;
            fs::rename(sibling, with_suffix(target, s), ec);
            if (ec) {
                // A stale WAL left beside a new database would be replayed into it.
                error =
                    "its " + sibling.filename().string() + " could not be moved: " + ec.message();
                return false;
            }
        }
        moved_to = target;
        return true;
    }
    error = "no free name beside it";
    return false;
}

}  // namespace

WarningSink stderr_warning_sink() {
    return [](std::string_view line) { std::cerr << "tombola: " << line << '\n'; };
}

fs::path default_store_path() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty or relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "tombola" / "settings.db";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return fs::path(home) / ".local" / "share" / "tombola" / "settings.db";
    }
    return {};
}

std::unique_ptr<SettingsStore> SettingsStore::open(const fs::path& file, WarningSink warn) {
    if (!warn) warn = stderr_warning_sink();
    auto in_memory = [&](const std::string& why) {
        warn(why + "; settings will not be kept after this run");
        return open_in_memory(std::move(warn));
    };
    const std::string name = file.string();
    if (file.empty()) return in_memory("no place to store settings (HOME is not set)");

    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            return in_memory("cannot create the folder for " + name + " (" + ec.message() + ")");
        }
    }
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        const std::string why = errno_text(errno);
        // The settings already there still count for this run.
        Rows rows = read_only_rows(file);
        if (rows.empty()) return in_memory("cannot write in " + dir.string() + " (" + why + ")");
        warn("cannot write in " + dir.string() + " (" + why + "); using the " + std::to_string(rows.size()) +
             " settings read from " + name + ", but changes will not be kept after this run");
        return std::unique_ptr<SettingsStore>(new SettingsStore({}, nullptr, nullptr, std::move(rows), std::move(warn)));
    }

    Attempt a = try_open(file);
    if (a.outcome == Outcome::Unavailable) {
        return in_memory("cannot use settings file " + name + " (" + a.reason + ")");
    }
    if (a.outcome == Outcome::Damaged) {
        a.db.reset();  // SQLite must let go of the file before it moves
        // A read-only store of ours is readable: its settings carry over.
        Rows kept = a.readOnly ? read_only_rows(file) : Rows{};
        fs::path moved;
        std::string error;
        if (!move_aside(file, moved, error)) {
            return in_memory("settings file " + name + " is damaged (" + a.reason +
                             ") and could not be moved aside (" + error + ")");
        }
        const std::string reason = a.reason;
        a = try_open(file);
        if (a.outcome != Outcome::Ok) {
            return in_memory("settings file " + name + " was damaged (" + reason + "), moved to " +
                             moved.string() + ", but a new one could not be started (" + a.reason +
                             ")");
        }
        if (!kept.empty()) {
            auto store = std::unique_ptr<SettingsStore>(
                new SettingsStore(file, a.db.release(), a.upsert.release(), {}, std::move(warn)));
            store->batch([&](Batch& b) {
                for (const auto& [key, value] : kept) {
                    if (const auto* i = std::get_if<std::int32_t>(&value))
                        b.setInt(key, *i);
                    else
                        b.setFloat(key, std::get<float>(value));
                }
            });
            store->warn_("settings file " + name + " was read-only; moved it to " +
                         moved.string() + " and started a new one with its " + std::to_string(kept.size()) +
                         " settings");
            return store;
        }
        warn("settings file " + name + " was damaged (" + reason + "); moved it to " +
             moved.string() + " and started with default settings");
    }
    return std::unique_ptr<SettingsStore>(new SettingsStore(
        file, a.db.release(), a.upsert.release(), std::move(a.rows), std::move(warn)));
}

std::unique_ptr<SettingsStore> SettingsStore::open_in_memory(WarningSink warn) {
    if (!warn) warn = stderr_warning_sink();
    return std::unique_ptr<SettingsStore>(
        new SettingsStore({}, nullptr, nullptr, {}, std::move(warn)));
}

SettingsStore::SettingsStore(fs::path path, sqlite3* db, sqlite3_stmt* upsert,
                             std::map<std::string, Value, std::less<>> rows, WarningSink warn)
    : path_(std::move(path)),
      db_(db),
      upsert_(upsert),
      cache_(std::move(rows)),
      warn_(std::move(warn)) {}

SettingsStore::~SettingsStore() {
    flush();  // a last try for writes a failing disk refused earlier
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

std::int32_t SettingsStore::getInt(std::string_view key) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return 0;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : 0;
}

float SettingsStore::getFloat(std::string_view key) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return 0.0f;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : 0.0f;
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) {
    if (stage(key, value)) flush();
}

void SettingsStore::setFloat(std::string_view key, float value) {
    if (stage(key, value)) flush();
}

void SettingsStore::batch(const std::function<void(Batch&)>& fill) {
    Batch b(*this);
    try {
        fill(b);
    } catch (...) {
        flush();  // keep the disk equal to the cache the caller already changed
        throw;
    }
    flush();
}

bool SettingsStore::stage(std::string_view key, Value value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        cache_.emplace(std::string(key), value);
    } else {
        // Compared bit for bit, so -0.0 versus 0.0 and NaNs are stored as given.
        const bool same = it->second.index() == value.index() &&
                          (std::holds_alternative<std::int32_t>(value)
                               ? std::get<std::int32_t>(it->second) == std::get<std::int32_t>(value)
                               : std::bit_cast<std::uint32_t>(std::get<float>(it->second)) ==
                                     std::bit_cast<std::uint32_t>(std::get<float>(value)));
        if (same) return false;
        it->second = value;
    }
    ++changes_;
    if (db_ == nullptr) return false;
    // SQLite has no NaN: it would become NULL, which the table refuses, and the
    // failed row would then sink every later write with it. The file keeps its
    // last number for the key; this run reads the NaN as written.
    if (const auto* f = std::get_if<float>(&value); f && std::isnan(*f)) {
        if (auto pending = unsaved_.find(key); pending != unsaved_.end()) unsaved_.erase(pending);
        warn_("not saving " + std::string(key) + " to " + path_.string() + ": not a number");
        return false;
    }
    unsaved_.emplace(key);
    return true;
}

void SettingsStore::flush() {
    if (db_ == nullptr || unsaved_.empty()) return;

    bool ok = exec(db_, "BEGIN IMMEDIATE");
    for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) {
        const Value& v = cache_.find(*it)->second;
        sqlite3_bind_text(upsert_, 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<std::int32_t>(&v)) {
            sqlite3_bind_int(upsert_, 2, kKindInt);
            sqlite3_bind_int(upsert_, 3, *i);
        } else {
            sqlite3_bind_int(upsert_, 2, kKindFloat);
            sqlite3_bind_double(upsert_, 3, static_cast<double>(std::get<float>(v)));
        }
        ok = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
    }
    ok = ok && exec(db_, "COMMIT");
    if (ok) {
        unsaved_.clear();
        write_failing_ = false;
#ifdef __EMSCRIPTEN__
        WebStorageSync::afterCommit();  // the commit is in memory until copied
#endif
        return;
    }

    const std::string error = sqlite3_errmsg(db_);
    if (sqlite3_get_autocommit(db_) == 0) exec(db_, "ROLLBACK");
    if (!write_failing_) {
        write_failing_ = true;
        warn_("could not save settings to " + path_.string() + " (" + error +
              "); keeping them in memory and trying again with the next change");
    }
}

}  // namespace tombola::engine
