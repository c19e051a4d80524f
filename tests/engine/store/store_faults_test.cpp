// The store against paths and files it must not break on: a folder or a
// device at its path, single unreadable rows, repeated damage, a strict
// umask, and a disk that refuses to grow while a store is being created.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/store/settings_store.hpp"

namespace tombola::engine {
namespace {

namespace fs = std::filesystem;

class StoreFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tombola-store-faults-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr) << std::strerror(errno);
        dir_ = tmpl;
        file_ = dir_ / "settings.db";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::unique_ptr<SettingsStore> open(const fs::path& p) {
        return SettingsStore::open(p, [this](std::string_view line) { lines_.emplace_back(line); });
    }
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) out.insert(e.path().filename());
        return out;
    }
    void sql(const fs::path& db, const std::string& statements) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(h, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK)
            << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(h);
    }

    fs::path dir_;
    fs::path file_;
    std::vector<std::string> lines_;
};

// Only a regular file may be opened or moved aside: anything else at the path
// stays as it is, the settings live in memory for the run, and the screen is
// told (savingFails) as well as the log.
TEST_F(StoreFaults, APathThatIsNotAFileIsLeftAloneAndTheRunKeepsItsSettingsInMemory) {
    struct Case {
        const char* name;
        std::function<fs::path()> make;
    };
    const Case cases[] = {
        {"a folder with files in it",
         [&] {
             fs::create_directory(dir_ / "Documents");
             std::ofstream(dir_ / "Documents" / "letter.txt") << "dear";
             return dir_ / "Documents";
         }},
        {"a pipe",
         [&] {
             ::mkfifo((dir_ / "pipe").c_str(), 0600);
             return dir_ / "pipe";
         }},
        {"a device", [] { return fs::path("/dev/null"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines_.clear();
        const fs::path p = c.make();
        struct stat before {};
        ASSERT_EQ(::stat(p.c_str(), &before), 0);
        const auto namesBefore = names();

        auto s = open(p);
        EXPECT_FALSE(s->persistent());
        EXPECT_TRUE(s->savingFails());
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_NE(lines_[0].find(p.string()), std::string::npos) << lines_[0];
        EXPECT_NE(lines_[0].find("will not be kept"), std::string::npos) << lines_[0];
        s->setInt("k", 4);
        EXPECT_EQ(s->getInt("k"), 4);
        s.reset();

        struct stat after {};
        ASSERT_EQ(::stat(p.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(names(), namesBefore) << "nothing moved aside, nothing made beside it";
        EXPECT_EQ(lines_.size(), 1u);
    }
    EXPECT_TRUE(fs::exists(dir_ / "Documents" / "letter.txt"));
}

// One row the store cannot read costs that key alone: it reads 0, one line
// names it, and every other setting and the saved game stay.
TEST_F(StoreFaults, AnUnreadableRowIsSkippedAndEverythingElseIsKept) {
    {
        auto s = open(file_);
        s->batch([](SettingsStore::Batch& b) {
            for (int i = 0; i < 27; ++i) b.setInt("setting" + std::to_string(i), i + 1);
            b.setFloat("volume", 3.5f);
            b.setFloat("loud", std::numeric_limits<float>::infinity());
        });
    }
    const std::string huge(1 << 20, 'x');
    const struct {
        const char* key;
        std::string value;  // an SQL expression
    } bad[] = {
        {"text", "'seven'"},        {"nan", "'NaN'"},        {"blob", "x'0001'"},
        {"wide", "5000000000"},     {"tiny", "-5000000000"}, {"fraction", "2.5"},
        {"huge", "'" + huge + "'"},
    };
    std::string statements = "BEGIN;";
    for (const auto& b : bad)
        statements += std::string("INSERT OR REPLACE INTO settings VALUES ('") + b.key + "', 0, " +
                      b.value + ");";
    statements += "INSERT OR REPLACE INTO settings VALUES ('farfloat', 1, 1e300);";
    statements += "INSERT OR REPLACE INTO settings VALUES ('kindless', 7, 1);";
    // The table's own checks would refuse most of these; a damaged or edited
    // file does not ask.
    statements += "COMMIT;";
    sql(file_, "PRAGMA ignore_check_constraints = ON;" + statements);

    lines_.clear();
    auto s = open(file_);
    ASSERT_TRUE(s->persistent());
    EXPECT_FALSE(s->savingFails());
    for (int i = 0; i < 27; ++i) EXPECT_EQ(s->getInt("setting" + std::to_string(i)), i + 1);
    EXPECT_EQ(s->getFloat("volume"), 3.5f);
    EXPECT_TRUE(std::isinf(s->getFloat("loud")));
    for (const auto& b : bad) EXPECT_EQ(s->getInt(b.key), 0) << b.key;
    EXPECT_EQ(s->getFloat("farfloat"), 0.0f);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find(file_.string()), std::string::npos);
    EXPECT_NE(lines_[0].find("9 settings"), std::string::npos) << lines_[0];
    EXPECT_NE(lines_[0].find("blob ("), std::string::npos) << lines_[0];
    EXPECT_LT(lines_[0].size(), 600u) << "a megabyte key or value does not go into the log";
    for (const auto& n : names()) EXPECT_EQ(n.find(".damaged-"), std::string::npos) << n;

    // A skipped key takes a new value as any other.
    s->setInt("text", 9);
    s.reset();
    lines_.clear();
    s = open(file_);
    EXPECT_EQ(s->getInt("text"), 9);
    EXPECT_EQ(s->getInt("setting26"), 27);
    EXPECT_EQ(lines_.size(), 1u) << "the rows still unread are named again";
}

// Each damage moves the file aside, but only the last few copies stay.
TEST_F(StoreFaults, OnlyTheLastFewDamagedCopiesAreKept) {
    std::vector<std::string> moved;
    for (int i = 0; i < 6; ++i) {
        std::ofstream(file_, std::ios::binary | std::ios::trunc)
            << "damage number " << i << std::string(4000, '!');
        lines_.clear();
        auto s = open(file_);
        ASSERT_TRUE(s->persistent());
        ASSERT_EQ(lines_.size(), 1u);
        s->setInt("k", i);
    }
    std::vector<std::string> copies;
    for (const auto& n : names())
        if (n.rfind("settings.db.damaged-", 0) == 0 && n.find("-wal") == std::string::npos &&
            n.find("-shm") == std::string::npos)
            copies.push_back(n);
    ASSERT_EQ(copies.size(), 3u);
    std::set<std::string> kept;
    for (const auto& c : copies) {
        std::ifstream in(dir_ / c, std::ios::binary);
        std::string first;
        std::getline(in, first, '!');
        kept.insert(first);
    }
    EXPECT_EQ(kept,
              (std::set<std::string>{"damage number 3", "damage number 4", "damage number 5"}));
}

TEST_F(StoreFaults, FoldersItCreatesArePrivateWhateverTheUmask) {
    const mode_t old = ::umask(0);
    const fs::path p = dir_ / "data" / "tombola" / "settings.db";
    {
        auto s = open(p);
        s->setInt("k", 1);
    }
    ::umask(old);
    struct stat st {};
    for (const fs::path& d : {dir_ / "data", dir_ / "data" / "tombola"}) {
        ASSERT_EQ(::stat(d.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777u, 0700u) << d;
    }
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777u, 0600u);
}

// A disk that takes no more bytes (here: a file size limit of 0, in a child,
// since the limit is process-wide): a new store cannot be created, leaves no
// file behind, reports that it cannot save, and is created with everything
// this run holds at the first change once the disk takes bytes again. An
// existing store whose write fails says so until a write gets through.
TEST_F(StoreFaults, AStoreThatCannotBeWrittenSaysSoAndCatchesUpWhenTheDiskRecovers) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int failed = 0, check = 0;
        auto expect = [&](bool ok) {
            ++check;
            if (!ok && failed == 0) failed = check;
        };
        std::vector<std::string> lines;
        auto warn = [&](std::string_view l) { lines.emplace_back(l); };
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{};
        ::getrlimit(RLIMIT_FSIZE, &lim);
        const rlimit none{0, lim.rlim_max};
        const fs::path fresh = dir_ / "new" / "settings.db";
        {
            ::setrlimit(RLIMIT_FSIZE, &none);
            auto s = SettingsStore::open(fresh, warn);
            expect(!s->persistent());
            expect(s->savingFails());
            expect(lines.size() == 1);
            std::set<std::string> left;
            for (const auto& e : fs::directory_iterator(fresh.parent_path()))
                left.insert(e.path().filename());
            expect(left.empty());  // no database, no -wal, no -shm, no journal
            for (int ball = 1; ball <= 20; ++ball) s->setInt("ball" + std::to_string(ball), 1);
            expect(s->savingFails());
            expect(lines.size() == 1);  // one line, however many writes fail

            ::setrlimit(RLIMIT_FSIZE, &lim);
            s->setInt("count", 21);
            expect(s->persistent());
            expect(!s->savingFails());
        }
        {
            auto s = SettingsStore::open(fresh, warn);
            bool all = s->getInt("count") == 21;
            for (int ball = 1; ball <= 20; ++ball)
                all = all && s->getInt("ball" + std::to_string(ball)) == 1;
            expect(all);

            // An open store: writes fail, then get through, with every value.
            ::setrlimit(RLIMIT_FSIZE, &none);
            for (int ball = 21; ball <= 70; ++ball) s->setInt("ball" + std::to_string(ball), 1);
            expect(s->savingFails());
            ::setrlimit(RLIMIT_FSIZE, &lim);
            s->setInt("count", 70);
            expect(!s->savingFails());
        }
        auto s = SettingsStore::open(fresh, warn);
        bool all = s->getInt("count") == 70;
        for (int ball = 1; ball <= 70; ++ball)
            all = all && s->getInt("ball" + std::to_string(ball)) == 1;
        expect(all);
        expect(lines.size() == 2);
        ::_exit(failed == 0 ? 0 : 100 + failed);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "first failed check: " << WEXITSTATUS(status) - 100;
}

TEST(StoreInMemory, AStoreInMemoryOnPurposeDoesNotReportFailingToSave) {
    auto s = SettingsStore::openInMemory([](std::string_view) {});
    s->setInt("k", 1);
    EXPECT_FALSE(s->savingFails());
    EXPECT_FALSE(s->persistent());
}

}  // namespace
}  // namespace tombola::engine
