/*
 * Drives SettingsStore through real files and checks what a later open reads back. The fixture
 * gives a test its own temporary folder and gathers the store's log lines in lines_, so a test can
 * demand silence or exactly one warning. Most checks write in an inner scope, let the store close
 * there, then reopen the same path, which shows that the value came from disk. Crashes and refused
 * writes are staged in forked children, because a kill or a file size limit hits a whole process.
 * The helpers outside the fixture build damaged or foreign files for the store to find.
 */
#include "engine/store/settings_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tombola::engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, the same as an empty file, so a caller
// that needs real content must check for it.
std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so it is flushed and closed before the function returns and the store
// sees the complete file. An empty string still creates the file, with length zero.
void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The fields have a fixed width and run from year to second in UTC, so comparing two stamps as
// strings compares their times: 20300102T030405Z sorts before 20300102T030406Z.
std::string utc_stamp_now() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Keeps the nine permission bits and drops the file type. A missing file gives 0, which cannot be
// mistaken for the expected 0600.
unsigned mode_of(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777u) : 0u;
}

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/tombola-store-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr) << std::strerror(errno);
        dir_ = tmpl;
        file_ = dir_ / "settings.db";
    }
    void TearDown() override {
        // Read-only leftovers must not stop the clean-up.
        std::error_code ec;
        // Deleting an entry needs write permission on the folder holding it, so a folder left at
        // 0555 would keep its contents unless the owner's rights are added first.
        for (const auto& e : fs::recursive_directory_iterator(dir_, ec)) {
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(dir_, ec);
    }

    // The callback writes through this and the store can log long after open returns, so a store
    // must be gone before the fixture is. Lines from several opens in one test add up until the
    // test clears them.
    std::unique_ptr<SettingsStore> open(const fs::path& p) {
        return SettingsStore::open(p, [this](std::string_view line) { lines_.emplace_back(line); });
    }
    std::unique_ptr<SettingsStore> open() { return open(file_); }

    std::set<std::string> dir_names() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename());
        return names;
    }

    fs::path dir_;
    fs::path file_;
    std::vector<std::string> lines_;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopenExactly) {
    // Neither a nor b exists yet, so the open has to create both folders.
    const fs::path nested = dir_ / "a" / "b" / "settings.db";
    const std::vector<std::pair<std::string, std::int32_t>> ints = {
        {"zero", 0},
        {"one", 1},
        {"negative", -42},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()}};
    // Values that a careless conversion would alter: 0.1f has no exact binary form, a negative
    // zero can lose its sign, and the smallest denormal can collapse to zero.
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},
        {"eight", 8.0f},
        {"negzero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()}};
    {
        auto s = open(nested);
        ASSERT_TRUE(s->persistent());
        for (const auto& [k, v] : ints) s->setInt(k, v);
        for (const auto& [k, v] : floats) s->setFloat(k, v);
        s->setInt("rewritten", 5);
        s->setInt("rewritten", 6);
        EXPECT_EQ(mode_of(nested), 0600u);
        // Checked while the store is open, since SQLite normally removes the -wal when the last
        // connection closes.
        EXPECT_EQ(mode_of(nested.string() + "-wal"), 0600u);
    }
    auto s = open(nested);
    for (const auto& [k, v] : ints) EXPECT_EQ(s->getInt(k), v) << k;
    for (const auto& [k, v] : floats) {
        EXPECT_EQ(s->getFloat(k), v) << k;
        // -0.0f == 0.0f is true, so the equality above would accept a lost sign; signbit tells the
        // two apart.
        EXPECT_EQ(std::signbit(s->getFloat(k)), std::signbit(v)) << k;
    }
    EXPECT_EQ(s->getInt("rewritten"), 6);
    EXPECT_EQ(mode_of(nested), 0600u);
    EXPECT_TRUE(lines_.empty());
}

TEST_F(SettingsStoreTest, AbsentAndOtherKindReadZero) {
    {
        auto s = open();
        EXPECT_EQ(s->getInt("never"), 0);
        EXPECT_EQ(s->getFloat("never"), 0.0f);
        s->setInt("asInt", 7);
        s->setFloat("asFloat", 2.5f);
        s->setInt("switched", 3);
        s->setFloat("switched", 1.5f);  // the later kind replaces the earlier
        // A key holds one kind at a time, and the getter of the other kind returns zero without
        // converting: the stored 7 does not read as 7.0f.
        EXPECT_EQ(s->getFloat("asInt"), 0.0f);
        EXPECT_EQ(s->getInt("asFloat"), 0);
        EXPECT_EQ(s->getInt("switched"), 0);
        EXPECT_EQ(s->getFloat("switched"), 1.5f);
    }
    auto s = open();
    EXPECT_EQ(s->getInt("asInt"), 7);
    EXPECT_EQ(s->getFloat("asInt"), 0.0f);
    EXPECT_EQ(s->getFloat("asFloat"), 2.5f);
    EXPECT_EQ(s->getInt("asFloat"), 0);
    EXPECT_EQ(s->getInt("switched"), 0);
    EXPECT_EQ(s->getFloat("switched"), 1.5f);
}

TEST_F(SettingsStoreTest, BatchCommitsEveryWriteAndSeesItsOwnWrites) {
    {
        auto s = open();
        // An absent key also reads 0, and 0 is what the batch writes to k0. Starting from 9 makes
        // the later check prove that the batch really replaced the value.
        s->setInt("k0", 9);
        s->batch([&](SettingsStore::Batch& b) {
            for (int i = 0; i < 100; ++i) b.setInt("k" + std::to_string(i), i);
            b.setFloat("f", 0.25f);
            b.setInt("k5", 55);  // the later write of a key wins
            // Read through the store and not through b, while the batch is still open: staged
            // writes are visible at once.
            EXPECT_EQ(s->getInt("k5"), 55);
            EXPECT_EQ(s->getFloat("f"), 0.25f);
        });
        // The exception reaches the caller, but it does not roll the batch back: the write staged
        // before the throw is expected on disk after the reopen.
        EXPECT_THROW(s->batch([](SettingsStore::Batch& b) {
            b.setInt("beforeThrow", 1);
            throw std::runtime_error("caller bug");
        }),
                     std::runtime_error);
    }
    auto s = open();
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(s->getInt("k" + std::to_string(i)), i == 5 ? 55 : i) << i;
    }
    EXPECT_EQ(s->getFloat("f"), 0.25f);
    EXPECT_EQ(s->getInt("beforeThrow"), 1);
    EXPECT_TRUE(lines_.empty());
}

// A child writes in a loop and reports each write once the call returned, and
// each key a batch has staged; it is killed at a random report, often inside a
// batch. Every reported write must be on disk, and each batch must be there
// whole or not at all. Rounds continue on the same file, so each reopen also
// recovers a WAL left by a killed process.
TEST_F(SettingsStoreTest, EveryReturnedWriteSurvivesSigkill) {
    std::random_device rd;
    const unsigned seed = rd();
    // Printed with any failure, so the same kill points can be drawn again from the seed.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    constexpr int kBatchKeys = 12;
    // Eight bytes, far below the size up to which a pipe write is atomic, so a kill cannot leave
    // half a report in the pipe.
    struct Report {
        std::int32_t step;
        std::int32_t staged;  // key index staged inside a batch; -1: the step returned
    };

    for (int round = 0; round < 6; ++round) {
        // The first round dies right after the first write of a fresh file.
        const int kill_after = round == 0 ? 1 : std::uniform_int_distribution<int>(2, 200)(rng);
        SCOPED_TRACE("round " + std::to_string(round) + ", kill after report " +
                     std::to_string(kill_after));
        // Prefixes the round's keys. The file is shared by all rounds, and without the prefix a
        // value left by an earlier round could hide a lost write.
        const std::string r = std::to_string(round);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // No store is open in the parent here, because the one from the previous round died with
        // its scope. A SQLite connection must not be carried across a fork.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            auto report = [&](Report m) {
                // A failed report ends the child by exit and not by signal, which the WIFSIGNALED
                // check then catches.
                if (::write(fds[1], &m, sizeof m) != sizeof m) ::_exit(2);
            };
            auto s = SettingsStore::open(file_, [](std::string_view) {});
            for (std::int32_t i = 1;; ++i) {
                // Tested before the parity, so step 10 is a batch and not a float. Steps 1, 3, 7
                // and 9 write ints, 2, 4, 6 and 8 write floats, 5 and 10 are batches. The checking
                // loop below must split the steps in the same way.
                if (i % 5 == 0) {
                    s->batch([&](SettingsStore::Batch& b) {
                        for (int k = 0; k < kBatchKeys; ++k) {
                            // Successive batches overwrite the same twelve keys with their own
                            // step number, so a batch that landed whole leaves twelve equal
                            // values.
                            b.setInt(r + "b" + std::to_string(k), i);
                            report({i, k});
                        }
                    });
                } else if (i % 2 == 0) {
                    s->setFloat(r + "f" + std::to_string(i), static_cast<float>(i) + 0.5f);
                } else {
                    s->setInt(r + "w" + std::to_string(i), i);
                }
                report({i, -1});
            }
        }
        ::close(fds[1]);
        std::int32_t last = 0;  // the last step known to have returned
        for (int got = 0; got < kill_after; ++got) {
            Report m{};
            // The parent has closed its own write end, so if the child dies early this reads 0
            // bytes and fails instead of blocking forever.
            ASSERT_EQ(::read(fds[0], &m, sizeof m), static_cast<ssize_t>(sizeof m));
            if (m.staged < 0) last = m.step;
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto s = open();
        // The child may have run past the last report read here, so later steps may or may not be
        // on disk; the loop stops at what is known to have returned.
        for (std::int32_t i = 1; i <= last; ++i) {
            if (i % 5 == 0) continue;
            if (i % 2 == 0) {
                ASSERT_EQ(s->getFloat(r + "f" + std::to_string(i)), static_cast<float>(i) + 0.5f)
                    << i;
            } else {
                ASSERT_EQ(s->getInt(r + "w" + std::to_string(i)), i) << i;
            }
        }
        const std::int32_t batch_value = s->getInt(r + "b0");
        // Rounds last down to the latest batch step: 13 / 5 * 5 is 10, so the value must be at
        // least 10. It may be higher if a later batch got through before the kill. With last at 3
        // the bound is 0, which is what an absent key reads.
        EXPECT_GE(batch_value, last / 5 * 5);
        for (int k = 1; k < kBatchKeys; ++k) {
            EXPECT_EQ(s->getInt(r + "b" + std::to_string(k)), batch_value)
                << "torn batch at key " << k;
        }
    }
    EXPECT_TRUE(lines_.empty());
}

// A failing disk (here: a file size limit) loses nothing this run: the value
// stays readable, the failure is logged once, and the next write that gets
// through saves what was refused. Run in a child: the limit is process-wide.
TEST_F(SettingsStoreTest, FailedWriteKeepsValueLogsOnceAndIsRetried) {
    // The child leaves through _exit, which skips TearDown, so it does not delete the folder it
    // shares with the parent.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int failures = 0;
        // Shifts the earlier results left and adds 1 for a failure, so the last check is the
        // lowest bit: if it alone fails, failures is 1 and the child exits with 101.
        auto check = [&](bool ok) { failures = failures * 2 + (ok ? 0 : 1); };
        std::vector<std::string> lines;
        {
            auto s = SettingsStore::open(file_, [&](std::string_view l) { lines.emplace_back(l); });
            s->setInt("a", 1);
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit lim{};
            ::getrlimit(RLIMIT_FSIZE, &lim);
            // Lowers the soft limit to one byte and keeps the hard limit, so the old limit can be
            // restored without privileges. With SIGXFSZ ignored, a write over the limit returns an
            // error instead of killing the child.
            const rlimit tight{1, lim.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &tight);

            s->setInt("a", 1);  // unchanged: does not touch the disk, so cannot fail
            check(lines.empty());
            s->setInt("b", 2);
            check(lines.size() == 1);
            check(s->getInt("b") == 2);
            s->setFloat("c", 3.5f);
            check(lines.size() == 1);
            check(s->getFloat("c") == 3.5f);

            ::setrlimit(RLIMIT_FSIZE, &lim);
            // The first write after the limit is lifted; it must carry b and c to disk along with
            // d, and the recovery adds no log line.
            s->setInt("d", 4);
            check(lines.size() == 1);
        }
        auto s = SettingsStore::open(file_, [&](std::string_view l) { lines.emplace_back(l); });
        check(s->getInt("a") == 1 && s->getInt("b") == 2 && s->getFloat("c") == 3.5f &&
              s->getInt("d") == 4);
        check(lines.size() == 1);
        ::_exit(failures == 0 ? 0 : 100 + failures % 100);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit status means something only after a normal exit, so this has to come before
    // WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks, as bits: " << WEXITSTATUS(status) - 100;
}

// A sound database that even has a table called settings, but with other columns, so the table's
// name alone does not make it a store. The ASSERT macros need a void function and return from this
// helper alone; the calling test carries on.
void make_foreign_db(const fs::path& p) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE settings(name TEXT, note TEXT);"
                           "INSERT INTO settings VALUES ('someone else', 'keeps this');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Someone else's WAL-mode database whose last writes are still only in its
// -wal, as a crash leaves it. Opening it with SQLite would fold them into the
// main file and delete the -wal.
void make_foreign_db_with_live_wal(const fs::path& p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        sqlite3* db = nullptr;
        const bool ok = sqlite3_open(p.c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db,
                                     "PRAGMA journal_mode = WAL;"
                                     "CREATE TABLE notes(t TEXT);"
                                     "INSERT INTO notes VALUES ('only in the wal');",
                                     nullptr, nullptr, nullptr) == SQLITE_OK;
        ::_exit(ok ? 0 : 1);  // no close: the -wal stays as a crash leaves it
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Proves that the staging worked: with an empty -wal the case would be no different from a
    // plain foreign database.
    ASSERT_GT(fs::file_size(p.string() + "-wal"), 0u);
}

// A store big enough to span many pages, written by the store itself.
void make_store(const fs::path& p) {
    // The store closes when the function returns, so callers cut or protect a finished file. Each
    // key's number is also its value, which is why key 7 is expected to read 7 where the values
    // can be rescued.
    auto s = SettingsStore::open(p, [](std::string_view) {});
    s->batch([](SettingsStore::Batch& b) {
        for (int i = 0; i < 3000; ++i)
            b.setInt("a-rather-long-key-name-for-filling-pages-" + std::to_string(i), i);
    });
}

void truncate_to(const fs::path& p, double fraction) {
    fs::resize_file(p,
                    static_cast<std::uintmax_t>(static_cast<double>(fs::file_size(p)) * fraction));
}

TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        int keptValue = 0;  // what the fresh store reads for key 7: what could be read is kept
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& p) { write_bytes(p, std::string(5000, '\x5a') + "junk"); }},
        {"a few bytes of text", [](const fs::path& p) { write_bytes(p, "hello"); }},
        {"garbage with a WAL beside it",
         [](const fs::path& p) {
             write_bytes(p, std::string(8192, '\x01'));
             write_bytes(p.string() + "-wal", "not a wal either");
         }},
        {"store truncated to half",
         [](const fs::path& p) {
             make_store(p);
             truncate_to(p, 0.5);
         }},
        {"store truncated inside its header",
         [](const fs::path& p) {
             make_store(p);
             fs::resize_file(p, 60);
         }},
        {"foreign SQLite database", make_foreign_db},
        {"foreign SQLite database with a live WAL", make_foreign_db_with_live_wal},
        {"read-only store",
         [](const fs::path& p) {
             // The content is intact and merely cannot be written, so its values are expected to
             // carry over into the fresh store, unlike in the cases that read 0.
             make_store(p);
             ::chmod(p.c_str(), 0400);
         },
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand to give the case a new folder and file_, so copies moved aside in one
        // case are not counted in the next. The framework's own TearDown removes the last folder.
        TearDown();
        SetUp();
        lines_.clear();
        c.make(file_);
        const std::string original = read_bytes(file_);
        // Taken before the open, which may move or change these files, and keyed by suffix so they
        // can be found again beside the renamed main file.
        std::map<std::string, std::string> original_siblings;
        for (const char* suffix : {"-wal", "-shm"}) {
            const fs::path sibling = file_.string() + suffix;
            if (fs::exists(sibling)) original_siblings[suffix] = read_bytes(sibling);
        }
        ASSERT_FALSE(original.empty());
        // Taken on both sides of the open, so the stamp in the moved file's name must lie between
        // the two, ends included.
        const std::string before = utc_stamp_now();

        auto s = open();
        const std::string after = utc_stamp_now();
        ASSERT_TRUE(s->persistent());
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_EQ(s->getInt("a-rather-long-key-name-for-filling-pages-7"), c.keptValue);

        std::optional<std::string> aside;
        // regex_match has to match the whole name, so a moved settings.db.damaged-...-wal does not
        // count as a second main file.
        const std::regex aside_name(R"(settings\.db\.damaged-(\d{8}T\d{6}Z))");
        for (const std::string& n : dir_names()) {
            std::smatch m;
            if (std::regex_match(n, m, aside_name)) {
                EXPECT_FALSE(aside) << "two files moved aside";
                aside = n;
                EXPECT_GE(m[1].str(), before);
                EXPECT_LE(m[1].str(), after);
            }
        }
        ASSERT_TRUE(aside) << "nothing moved aside";
        // Compared inside EXPECT_TRUE so that a mismatch prints the message and not thousands of
        // raw bytes.
        EXPECT_TRUE(read_bytes(dir_ / *aside) == original) << "moved file's bytes changed";
        for (const auto& [suffix, bytes] : original_siblings) {
            EXPECT_TRUE(read_bytes(dir_ / (*aside + suffix)) == bytes)
                << suffix << " bytes changed";
        }
        EXPECT_NE(lines_[0].find(file_.string()), std::string::npos) << lines_[0];
        EXPECT_NE(lines_[0].find(*aside), std::string::npos) << lines_[0];

        s->setInt("fresh", 11);
        // Closes the first store before the path is opened again. Assigning directly would run the
        // new open while the old store was still alive.
        s.reset();
        s = open();
        EXPECT_EQ(s->getInt("fresh"), 11);
        EXPECT_EQ(lines_.size(), 1u) << "the new store must open cleanly";
        EXPECT_TRUE(read_bytes(dir_ / *aside) == original) << "moved file's bytes changed";
    }
}

TEST_F(SettingsStoreTest, ZeroLengthFileIsANewStore) {
    write_bytes(file_, "");
    {
        auto s = open();
        EXPECT_TRUE(s->persistent());
        s->setInt("k", 3);
    }
    // The temporary store lives until the end of this statement, so it is closed before the folder
    // is listed below.
    EXPECT_EQ(open()->getInt("k"), 3);
    EXPECT_TRUE(lines_.empty());
    // Nothing was moved aside, and no -wal or -shm outlives the close.
    EXPECT_EQ(dir_names(), (std::set<std::string>{"settings.db"}));
}

TEST_F(SettingsStoreTest, UnwritableLocationGivesAStoreThatKeepsNothing) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& dir)> make;  // returns the store path
    };
    const Case cases[] = {
        {"parent is a file",
         [](const fs::path& d) {
             write_bytes(d / "plain", "x");
             // No folder can be made beneath a plain file, whatever the user's rights, so this
             // case also runs as root.
             return d / "plain" / "tombola" / "settings.db";
         }},
        {"read-only folder",
         [](const fs::path& d) {
             fs::create_directory(d / "ro");
             ::chmod((d / "ro").c_str(), 0555);
             return d / "ro" / "settings.db";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines_.clear();
        const fs::path p = c.make(dir_);
        if (::access(p.parent_path().c_str(), W_OK) == 0) {
            // Root writes through permission bits; this case cannot be staged.
            continue;
        }
        auto s = open(p);
        EXPECT_FALSE(s->persistent());
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_NE(lines_[0].find("will not be kept"), std::string::npos) << lines_[0];
        s->setInt("k", 5);
        s->setFloat("f", 1.5f);
        EXPECT_EQ(s->getInt("k"), 5);
        EXPECT_EQ(s->getFloat("f"), 1.5f);
        // Still the one line from the open: the writes that followed add no warning of their own.
        EXPECT_EQ(lines_.size(), 1u);
        EXPECT_FALSE(fs::exists(p));
    }
}

TEST(DefaultStorePath, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        // An empty or relative XDG_DATA_HOME counts as unset and falls back to HOME; with neither
        // variable the expected path is empty.
        fs::path expected;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/data/tombola/settings.db"},
        {nullptr, "/home/u", "/home/u/.local/share/tombola/settings.db"},
        {"", "/home/u", "/home/u/.local/share/tombola/settings.db"},
        {"relative/dir", "/home/u", "/home/u/.local/share/tombola/settings.db"},
        {nullptr, nullptr, fs::path()},
    };
    // Copies the value, because a later setenv may invalidate the pointer from getenv, and keeps
    // unset apart from set but empty.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    auto put = [](const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    };
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        // EXPECT and not ASSERT, so a failed case still reaches the lines below that restore the
        // environment for the rest of the process.
        EXPECT_EQ(defaultStorePath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
}  // namespace tombola::engine
