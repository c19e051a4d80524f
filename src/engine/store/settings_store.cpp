#include "engine/store/settings_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/store/record_tables.hpp"
#include "engine/store/settings_snapshot.hpp"
#include "engine/store/sql_statement.hpp"
#include "engine/store/store_files.hpp"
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

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

using Rows = std::map<std::string, std::variant<std::int32_t, float>, std::less<>>;

// Why an attempt to open the file did not give a usable store.
enum class Outcome {
    Ok,
    Damaged,      // the file's contents are not a store of ours: move it aside
    Unavailable,  // the location cannot be used (permissions, locks, I/O): keep the file
    Refused       // the path is not a file (a folder, a device): never touch it
};

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;  // for the log line when not Ok
    DbPtr db;
    sql::Statement upsert;
    Rows rows;
    std::vector<std::string> skipped;  // "key (why)" for each row that could not be read
    bool readOnly = false;             // the file is ours but marked read-only: still readable
    bool created = false;              // this attempt created the file
};

Attempt failed(Outcome outcome, std::string reason) {
    Attempt a;
    a.outcome = outcome;
    a.reason = std::move(reason);
    return a;
}

std::string errnoText(int err) { return std::generic_category().message(err); }

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Contents that cannot be a store, as opposed to a location we may not use.
bool isContentError(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Attempt sqliteFailure(sqlite3* db, int rc, const char* doing) {
    std::string reason = std::string(doing) + ": " + sqlite3_errmsg(db);
    return failed(isContentError(rc) ? Outcome::Damaged : Outcome::Unavailable, std::move(reason));
}

enum class Header { Empty, Ours, NotSqlite, Foreign, Unreadable };

// Reads only the 100-byte SQLite header, so nothing that is not ours is ever
// opened by SQLite (which could replay or rewrite someone else's journal).
Header readHeader(const fs::path& file) {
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
std::string createSchema(sqlite3* db) {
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

int pragmaInt(sqlite3* db, const char* sql) {
    sql::Statement stmt = sql::prepare(db, sql);
    return stmt && sqlite3_step(stmt.get()) == SQLITE_ROW ? sqlite3_column_int(stmt.get(), 0) : -1;
}

// A key as it may go into a log line: a stored key can be any text, of any length.
std::string shownKey(std::string_view key) {
    constexpr size_t kMax = 40;
    std::string out;
    for (const char c : key.substr(0, kMax)) {
        const auto byte = static_cast<unsigned char>(c);
        out += (byte < 0x20 || byte == 0x7f) ? '?' : c;
    }
    if (key.size() > kMax) out += "...";
    return out;
}

// Checks the database is intact and ours, and reads every row it can.
Attempt loadRows(sqlite3* db) {
    int rc = SQLITE_OK;
    sql::Statement check = sql::prepare(db, "PRAGMA quick_check", &rc);
    if (!check) return sqliteFailure(db, rc, "reading it failed");
    // A value a row's own constraints refuse (an unknown kind, a missing value)
    // damages that row only, which the reading below skips; anything else
    // means the file itself is broken.
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        const std::string_view v = verdict ? verdict : "no verdict";
        const bool rowOnly = v == "ok" || v.starts_with("CHECK constraint failed in settings") ||
                             v.starts_with("NULL value in settings.");
        if (!rowOnly)
            return failed(Outcome::Damaged, "it is corrupt: " + std::string(v.substr(0, 120)));
    }
    if (rc != SQLITE_DONE) return sqliteFailure(db, rc, "reading it failed");
    check.reset();

    Attempt a;
    const int tables = pragmaInt(db, "SELECT count(*) FROM sqlite_schema");
    if (tables < 0) return failed(Outcome::Unavailable, "reading it failed");
    if (tables == 0) {
        std::string error = createSchema(db);
        if (error.empty()) error = RecordTables::create(db);
        if (!error.empty()) return failed(Outcome::Unavailable, "creating it failed: " + error);
        return a;
    }
    if (static_cast<std::uint32_t>(pragmaInt(db, "PRAGMA application_id")) != kApplicationId ||
        pragmaInt(db, "PRAGMA user_version") != kSchemaVersion) {
        return failed(Outcome::Damaged, "it has an unknown layout");
    }
    sql::Statement select = sql::prepare(db, "SELECT key, kind, value FROM settings");
    if (!select) {
        // A missing table or column is a foreign layout, not a location problem.
        return failed(Outcome::Damaged, "it has an unknown layout");
    }
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        // One unreadable row costs only its own key, which then reads its default.
        std::string why;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const int keyBytes = sqlite3_column_bytes(select.get(), 0);
        const int kind = sqlite3_column_int(select.get(), 1);
        const int type = sqlite3_column_type(select.get(), 2);
        if (key == nullptr) {
            a.skipped.push_back("a row without a key");
            continue;
        }
        std::string name(key, static_cast<size_t>(keyBytes));
        if (kind == kKindInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select.get(), 2);
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) {
                a.rows.emplace(std::move(name), static_cast<std::int32_t>(v));
                continue;
            }
            why = "beyond 32 bits";
        } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            const double v = sqlite3_column_double(select.get(), 2);
            if (std::isinf(v) ||
                (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max())) {
                a.rows.emplace(std::move(name), static_cast<float>(v));
                continue;
            }
            why = "beyond a float";
        } else if (kind != kKindInt && kind != kKindFloat) {
            why = "of no known kind";
        } else if (type == SQLITE_TEXT) {
            why = "text where a number belongs";
        } else if (type == SQLITE_BLOB) {
            why = "bytes where a number belongs";
        } else if (type == SQLITE_NULL) {
            why = "no value";
        } else {
            why = "a fraction where a whole number belongs";
        }
        a.skipped.push_back(shownKey(name) + " (" + why + ")");
    }
    if (rc != SQLITE_DONE) return sqliteFailure(db, rc, "reading it failed");
    select.reset();
    // The game record lives beside the settings: a foreign one means a foreign store.
    std::string why;
    switch (RecordTables::check(db, why)) {
        case RecordTables::State::Ok:
            break;
        case RecordTables::State::Missing:
            // A store from before the record: it gets the tables now.
            if (sqlite3_db_readonly(db, "main") == 1) break;
            why = RecordTables::create(db);
            if (!why.empty())
                return failed(Outcome::Unavailable, "adding the game record failed: " + why);
            break;
        case RecordTables::State::Foreign:
            return failed(Outcome::Damaged, why);
    }
    return a;
}

// Opens the store at `file` for reading and writing; creates it when missing.
Attempt tryOpen(const fs::path& file) {
    struct stat st {};
    bool created = false;
    if (::stat(file.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return failed(Outcome::Refused, "it is " + store_files::kindOfNonFile(file));
        // The owner-write bit, not only access(): root may write anything, but a
        // file someone marked read-only is not ours to write into.
        if ((st.st_mode & S_IWUSR) == 0 || ::access(file.c_str(), W_OK) != 0) {
            Attempt a = failed(Outcome::Damaged, "it is read-only");
            a.readOnly = true;
            return a;
        }
        switch (readHeader(file)) {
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
            return failed(Outcome::Unavailable, "it cannot be created: " + errnoText(errno));
        ::close(fd);
        created = true;
    }

    Attempt a = [&] {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        DbPtr db(raw);
        if (rc != SQLITE_OK) {
            return failed(isContentError(rc) ? Outcome::Damaged : Outcome::Unavailable,
                          std::string("it cannot be opened: ") + sqlite3_errstr(rc));
        }
        sqlite3_extended_result_codes(db.get(), 1);
        // Another running copy may hold the lock for a moment; wait a little for it
        // rather than report a good file as unusable.
        sqlite3_busy_timeout(db.get(), 250);

        Attempt got = loadRows(db.get());
        if (got.outcome != Outcome::Ok) return got;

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

        got.upsert = sql::prepare(
            db.get(), "INSERT OR REPLACE INTO settings(key, kind, value) VALUES (?, ?, ?)", &rc);
        if (!got.upsert) return sqliteFailure(db.get(), rc, "preparing it failed");
        got.db = std::move(db);
        return got;
    }();
    a.created = created;
    // A full disk can fail the open after SQLite made its -wal and -shm: leave
    // nothing behind that the failed attempt made (the database closed first).
    if (a.outcome == Outcome::Unavailable) store_files::clearFailedOpen(file, created);
    return a;
}

// The settings of a store we may read but not write, opened read-only so
// nothing about it changes. Not Ok when it is not a readable store of ours.
Attempt readOnlyRows(const fs::path& file) {
    if (readHeader(file) != Header::Ours) return failed(Outcome::Unavailable, "it is not a store");
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) return failed(Outcome::Unavailable, sqlite3_errstr(rc));
    return loadRows(db.get());
}

// One line naming the rows that could not be read, kept short.
std::string skippedLine(const std::string& name, const std::vector<std::string>& skipped) {
    constexpr size_t kNamed = 5;
    std::string line = "settings file " + name + ": " + std::to_string(skipped.size()) +
                       (skipped.size() == 1 ? " setting" : " settings") +
                       " could not be read and will read their defaults: ";
    for (size_t i = 0; i < skipped.size() && i < kNamed; ++i) line += (i ? ", " : "") + skipped[i];
    if (skipped.size() > kNamed)
        line += " and " + std::to_string(skipped.size() - kNamed) + " more";
    return line;
}

}  // namespace

WarningSink stderrWarningSink() {
    return [](std::string_view line) {
        // A path can be long; a line is kept to a readable size.
        constexpr size_t kMax = 1000;
        if (line.size() > kMax) {
            size_t cut = kMax;
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
            std::cerr << "tombola: " << line.substr(0, cut) << "...\n";
            return;
        }
        std::cerr << "tombola: " << line << '\n';
    };
}

fs::path defaultStorePath() {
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
    if (!warn) warn = stderrWarningSink();
    const std::string name = file.string();
    // A store that keeps nothing this run. `retry`: the location may come good
    // (a full disk freed), so each change tries to open it again.
    auto unsaved = [&](const std::string& why, Rows rows = {}, bool retry = false) {
        warn(why + "; settings will not be kept after this run");
        auto store = std::unique_ptr<SettingsStore>(
            new SettingsStore({}, nullptr, nullptr, std::move(rows), std::move(warn)));
        store->cannotSave_ = true;
        if (retry) store->retryPath_ = file;
        return store;
    };
    if (file.empty()) return unsaved("no place to store settings (HOME is not set)");

    // A folder, a device or a pipe at the path belongs to someone else: it is
    // neither opened nor moved aside.
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return unsaved("settings file " + name + " is " + store_files::kindOfNonFile(file) +
                       ", not a settings file; left as it is");
    }

    std::string error;
    if (file.has_parent_path() && !store_files::makePrivateFolders(file.parent_path(), error))
        return unsaved("cannot create the folder for " + name + " (" + error + ")", {}, true);
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        const std::string why = errnoText(errno);
        // The settings already there still count for this run: read, never written.
        Attempt ro = readOnlyRows(file);
        if (ro.outcome != Outcome::Ok || (ro.rows.empty() && ro.skipped.empty()))
            return unsaved("cannot write in " + dir.string() + " (" + why + ")");
        if (!ro.skipped.empty()) warn(skippedLine(name, ro.skipped));
        const std::string count = std::to_string(ro.rows.size());
        return unsaved("cannot write in " + dir.string() + " (" + why + "); using the " + count +
                           " settings read from " + name,
                       std::move(ro.rows));
    }

    Attempt a = tryOpen(file);
    if (a.outcome == Outcome::Refused) {
        return unsaved("settings file " + name + " is not a settings file (" + a.reason +
                       "); left as it is");
    }
    if (a.outcome == Outcome::Unavailable) {
        return unsaved("cannot use settings file " + name + " (" + a.reason + ")", {}, true);
    }
    if (a.outcome == Outcome::Damaged) {
        a.db.reset();  // SQLite must let go of the file before it moves
        // A read-only store of ours is readable: its settings carry over.
        Attempt kept = a.readOnly ? readOnlyRows(file) : Attempt{};
        fs::path moved;
        if (!store_files::moveAside(file, moved, error)) {
            return unsaved("settings file " + name + " is damaged (" + a.reason +
                           ") and could not be moved aside (" + error + ")");
        }
        const std::string reason = a.reason;
        a = tryOpen(file);
        if (a.outcome != Outcome::Ok) {
            return unsaved("settings file " + name + " was damaged (" + reason + "), moved to " +
                               moved.string() + ", but a new one could not be started (" +
                               a.reason + ")",
                           std::move(kept.rows), true);
        }
        if (!kept.rows.empty()) {
            auto store = std::unique_ptr<SettingsStore>(
                new SettingsStore(file, a.db.release(), a.upsert.release(), {}, std::move(warn)));
            store->batch([&](Batch& b) {
                for (const auto& [key, value] : kept.rows) {
                    if (const auto* i = std::get_if<std::int32_t>(&value))
                        b.setInt(key, *i);
                    else
                        b.setFloat(key, std::get<float>(value));
                }
            });
            store->warn_("settings file " + name + " was read-only; moved it to " + moved.string() +
                         " and started a new one with its " + std::to_string(kept.rows.size()) +
                         " settings");
            return store;
        }
        warn("settings file " + name + " was damaged (" + reason + "); moved it to " +
             moved.string() + " and started with default settings");
    }
    if (!a.skipped.empty()) warn(skippedLine(name, a.skipped));
    auto store = std::unique_ptr<SettingsStore>(new SettingsStore(
        file, a.db.release(), a.upsert.release(), std::move(a.rows), std::move(warn)));
#ifdef __EMSCRIPTEN__
    store->restoreWebSnapshot();
#endif
    return store;
}

namespace {

// The record of the games a snapshot put back, written with the settings it
// put back, in their one transaction.
class RestoredRecord : public SettingsStore::Companion {
  public:
    explicit RestoredRecord(std::vector<TableRow> rows, std::vector<std::int64_t> games)
        : rows_(std::move(rows)), games_(std::move(games)) {}
    bool hasPending() const override { return !rows_.empty(); }
    bool writePending(sqlite3* db) override { return RecordTables::replaceGames(db, rows_); }
    void committed() override { rows_.clear(); }
    std::vector<std::int64_t> pendingGames() const override { return games_; }

  private:
    std::vector<TableRow> rows_;
    std::vector<std::int64_t> games_;
};

}  // namespace

std::string SettingsStore::snapshotText(std::uint64_t copiedThrough) const {
    std::vector<std::int64_t> games;
    for (const auto& [game, commit] : recentGames_)
        if (commit > copiedThrough) games.push_back(game);
    std::vector<TableRow> record;
    if (db_ != nullptr && !games.empty()) record = RecordTables::rowsOf(db_, games);
    return SettingsSnapshot::write(cache_, record);
}

SettingsStore::Restored SettingsStore::restoreSnapshot(std::string_view text) {
    Restored restored;
    const auto snap = SettingsSnapshot::read(text);
    if (!snap) return restored;
    // The record's rows go back game by game, and only where the file's differ.
    std::map<std::int64_t, std::vector<TableRow>> byGame;
    for (const TableRow& row : snap->record) {
        // Every column of the record is NOT NULL.
        const std::int64_t game = RecordTables::gameOf(row);
        if (game == 0 || std::any_of(row.values.begin(), row.values.end(), [](const SqlValue& v) {
                return std::holds_alternative<std::monostate>(v);
            })) {
            // Settings put back without the record they go with could
            // disagree with it: a foreign snapshot is refused whole.
            warn_(
                "the browser's copy of the latest settings holds a game record this build does not "
                "read; "
                "it is left as it is");
            return restored;
        }
        byGame[game].push_back(row);
    }
    std::vector<TableRow> rows;
    std::vector<std::int64_t> games;
    if (db_ != nullptr)
        for (auto& [game, gameRows] : byGame) {
            if (RecordTables::rowsOf(db_, {game}) == gameRows) continue;
            games.push_back(game);
            rows.insert(rows.end(), gameRows.begin(), gameRows.end());
        }
    for (const auto& [key, value] : snap->settings)
        if (stage(key, value)) ++restored.settings;
    if (restored.settings == 0 && games.empty()) return restored;
    RestoredRecord record(std::move(rows), games);
    Companion* companion = companion_;
    companion_ = &record;
    flush();
    companion_ = companion;
    if (!record.hasPending()) restored.games = static_cast<int>(games.size());
    return restored;
}

#ifdef __EMSCRIPTEN__
// A tab closed before the copy to IndexedDB finished leaves a file older than
// the snapshot its last commit wrote: the snapshot's rows are put back.
void SettingsStore::restoreWebSnapshot() {
    const Restored back = restoreSnapshot(WebStorageSync::lastSnapshot());
    if (back.settings == 0 && back.games == 0) return;
    warn_("put back " + std::to_string(back.settings) + " settings and the record of " +
          std::to_string(back.games) + (back.games == 1 ? " game" : " games") +
          " that the browser's storage had not received before the page closed");
}
#endif

std::unique_ptr<SettingsStore> SettingsStore::openInMemory(WarningSink warn) {
    if (!warn) warn = stderrWarningSink();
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

std::vector<std::pair<std::string, std::string>> SettingsStore::snapshot() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(cache_.size());
    for (const auto& [key, value] : cache_) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            out.emplace_back(key, "i:" + std::to_string(*i));
        } else {
            // Nine significant digits read back as the same float.
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(std::get<float>(value)));
            out.emplace_back(key, std::string("f:") + buf);
        }
    }
    return out;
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
    ++revision_;
    if (observer_) observer_(key);
    if (db_ == nullptr && retryPath_.empty()) return false;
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

bool SettingsStore::reopen() {
    std::string error;
    if (retryPath_.has_parent_path() &&
        !store_files::makePrivateFolders(retryPath_.parent_path(), error))
        return false;
    Attempt a = tryOpen(retryPath_);
    if (a.outcome != Outcome::Ok) {
        // Only a location that failed for want of space or access may come good.
        if (a.outcome != Outcome::Unavailable) retryPath_.clear();
        return false;
    }
    db_ = a.db.release();
    upsert_ = a.upsert.release();
    path_ = std::move(retryPath_);
    retryPath_.clear();
    cannotSave_ = false;
    // Everything this run holds goes to the new file with the next commit.
    for (const auto& [key, value] : cache_) {
        const auto* f = std::get_if<float>(&value);
        if (!(f && std::isnan(*f))) unsaved_.insert(key);
    }
    return true;
}

void SettingsStore::flush() {
    if (db_ == nullptr && (retryPath_.empty() || unsaved_.empty() || !reopen())) return;
    const bool companionPending = companion_ != nullptr && companion_->hasPending();
    if (unsaved_.empty() && !companionPending) return;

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
    const std::vector<std::int64_t> games =
        companionPending ? companion_->pendingGames() : std::vector<std::int64_t>{};
    if (ok && companionPending) ok = companion_->writePending(db_);
    ok = ok && exec(db_, "COMMIT");
    if (ok) {
        unsaved_.clear();
        if (companionPending) companion_->committed();
        writeFailing_ = false;
        ++commits_;
        for (std::int64_t game : games) recentGames_[game] = commits_;
#ifdef __EMSCRIPTEN__
        // In memory until copied.
        WebStorageSync::afterCommit(snapshotText(WebStorageSync::copiedThrough()), commits_);
#endif
        if (commitObserver_) commitObserver_();
        return;
    }

    const std::string error = sqlite3_errmsg(db_);
    if (sqlite3_get_autocommit(db_) == 0) exec(db_, "ROLLBACK");
    if (!writeFailing_) {
        writeFailing_ = true;
        warn_("could not save settings to " + path_.string() + " (" + error +
              "); keeping them in memory and trying again with the next change");
    }
}

}  // namespace tombola::engine
