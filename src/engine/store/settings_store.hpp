#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tombola::engine {

// Receives one complete warning line (no prefix, no newline).
using WarningSink = std::function<void(std::string_view)>;

// Writes "tombola: <line>" to stderr.
WarningSink stderrWarningSink();

// $XDG_DATA_HOME/tombola/settings.db, else ~/.local/share/tombola/settings.db.
// Empty when neither XDG_DATA_HOME nor HOME is set.
std::filesystem::path defaultStorePath();

// Persistent key -> int32 / float32 map, read from an in-memory cache.
//
// Every key holds one value of one kind. Writing a key with the other kind
// replaces it; reading a key with the other kind than it holds reads 0, the
// same as a key never written. Each write (or batch of writes) is one SQLite
// transaction committed before the call returns.
//
// Nothing here throws or fails towards the caller: a damaged file is moved
// aside (the last few such copies are kept) and the store starts empty; a row
// that cannot be read is skipped, so its key reads 0; a path that is not a
// file (a folder, a device) is left alone and the store keeps its settings in
// memory; a store in a folder that cannot be written is read, never written;
// a failed write keeps the value in the cache and is retried with the next
// write, and a store that could not be created is tried again the same way.
// Each of these reports one line to the warning sink.
//
// Not thread-safe: the game uses it from the main thread only. Open one store
// per file per process: two instances would not see each other's writes.
class SettingsStore {
  public:
    class Batch;

    // Rows of another table that must commit together with the settings they
    // go with (the game record beside the saved game): written inside the same
    // transaction, kept pending and tried again with it if it fails.
    class Companion {
      public:
        virtual ~Companion() = default;
        virtual bool hasPending() const = 0;
        // Writes the pending rows into the open transaction; false fails it.
        virtual bool writePending(sqlite3* db) = 0;
        // The transaction that writePending joined is on disk.
        virtual void committed() = 0;
        // The games of the game record the pending rows belong to.
        virtual std::vector<std::int64_t> pendingGames() const { return {}; }
    };
    // Told of every key whose value a write changes, before it is committed,
    // so a companion can queue its rows into the same transaction.
    using ChangeObserver = std::function<void(std::string_view key)>;

    // Opens or creates the store at `file` (parent directories are created).
    // Never returns null.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& file,
                                               WarningSink warn = stderrWarningSink());
    // A store that keeps nothing between runs (tests, or no writable location).
    static std::unique_ptr<SettingsStore> openInMemory(WarningSink warn = stderrWarningSink());

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    std::int32_t getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);

    // Runs `fill` and commits every write it made in one transaction. Reads
    // inside `fill` already see its writes. If `fill` throws, what it wrote
    // so far is still committed, then the exception goes on.
    void batch(const std::function<void(Batch&)>& fill);

    // Goes up by one whenever a stored value changes (a write of the value a
    // key already holds changes nothing), so a view can tell cheaply whether
    // anything it shows may have moved.
    std::uint64_t revision() const { return revision_; }

    // How many writes so far changed a value (a frame loop that draws on
    // demand runs another frame after one, for what reacts to it).
    std::uint64_t changes() const { return revision_; }
    void setCompanion(Companion* companion) { companion_ = companion; }
    void setChangeObserver(ChangeObserver observer) { observer_ = std::move(observer); }
    // Commits what the companion has pending, with any unsaved settings.
    void commitPending() { flush(); }
    // The open database, for a companion's reads; null when nothing is kept.
    sqlite3* database() const { return db_; }
    // Every key with its value as text ("i:5", "f:0.25"), in key order.
    std::vector<std::pair<std::string, std::string>> snapshot() const;

    // Commits that reached the file so far in this run.
    std::uint64_t commits() const { return commits_; }
    // Every setting and the whole record of each game the game record wrote
    // to after commit `copiedThrough`, as one exact text (SettingsSnapshot).
    // The browser build keeps it beside the file after every commit, for the
    // writes its copy to the browser's storage may not have taken yet.
    std::string snapshotText(std::uint64_t copiedThrough) const;
    // Puts back from such a text whatever the file lacks: the settings, and
    // the record of each game it carries where the file's differs, in one
    // transaction. A torn or foreign text is ignored whole. How many settings
    // and games were put back.
    struct Restored {
        int settings = 0;
        int games = 0;
    };
    Restored restoreSnapshot(std::string_view text);

    // False when the store fell back to memory and nothing will be kept.
    bool persistent() const { return db_ != nullptr; }
    // True while settings do not reach the disk although they should: the
    // store could not be opened (or only read), or the last write failed.
    // Becomes false with the first write that gets through. Never true for a
    // store opened in memory on purpose.
    bool savingFails() const { return cannotSave_ || writeFailing_; }
    // Called after each commit that reached the file: every state a kill of the
    // process could leave behind passes through it (tests of crash safety).
    void setCommitObserver(std::function<void()> observer) {
        commitObserver_ = std::move(observer);
    }
    // The file behind the store; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }

  private:
    using Value = std::variant<std::int32_t, float>;

    SettingsStore(std::filesystem::path path, sqlite3* db, sqlite3_stmt* upsert,
                  std::map<std::string, Value, std::less<>> rows, WarningSink warn);

    // Puts the value in the cache; true when the disk needs to learn of it.
    bool stage(std::string_view key, Value value);
    // Writes every staged key in one transaction.
    void flush();
    // Tries again to open the store that could not be opened; true once it is.
    bool reopen();
#ifdef __EMSCRIPTEN__
    void restoreWebSnapshot();
#endif

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, Value, std::less<>> cache_;
    // Keys whose cached value is not on disk yet: staged, or left by a failed write.
    std::set<std::string, std::less<>> unsaved_;
    std::uint64_t revision_ = 0;
    std::uint64_t commits_ = 0;
    // Games of the record written to in this run, by the last commit that wrote to them.
    std::map<std::int64_t, std::uint64_t> recentGames_;
    Companion* companion_ = nullptr;
    ChangeObserver observer_;
    bool writeFailing_ = false;        // so a full disk logs once, not on every write
    bool cannotSave_ = false;          // opened in memory (or read-only) for want of a usable file
    std::filesystem::path retryPath_;  // the file to try again at the next change; empty: none
    WarningSink warn_;
    std::function<void()> commitObserver_;
};

// Collects writes for SettingsStore::batch.
class SettingsStore::Batch {
  public:
    void setInt(std::string_view key, std::int32_t value) { store_.stage(key, value); }
    void setFloat(std::string_view key, float value) { store_.stage(key, value); }

  private:
    friend class SettingsStore;
    explicit Batch(SettingsStore& store) : store_(store) {}
    SettingsStore& store_;
};

}  // namespace tombola::engine
