// The app starts on every kind of damaged or unusable settings store, keeps
// every setting it could read, keeps the damaged file's bytes, and says what
// it did in one line.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app_process.hpp"
#include "core/keys.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for the before and after comparison. A file that cannot be
// opened reads as an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the next step opens it. Empty bytes still create the file.
    std::ofstream(p, std::ios::binary) << bytes;
}

// A store of ours with two settings a player would miss.
void makeStore(const fs::path& p) {
    // The handle goes out of scope on return, before the caller cuts, locks or edits the file.
    // Messages from this opening are dropped, as they are not under test.
    auto s = engine::SettingsStore::open(p, [](std::string_view) {});
    // The start script prints these two keys, and the test expects them back as "2" and "3.5" when
    // the store is readable.
    s->setInt(keys::SaveIdioma, 2);
    s->setFloat(keys::SaveVolumen, 3.5f);
}

// Makes a sound SQLite database with somebody else's table, so it is the schema and not the file
// format that is wrong. A failed ASSERT leaves just this helper; the calling lambda still returns
// its path.
void makeForeign(const fs::path& p) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); "
                           "INSERT INTO notes(body) VALUES ('shopping');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

struct Case {
    const char* label;
    // Runs in the test body, after SetUp has made the folder, and leaves the store in its damaged
    // state.
    std::function<fs::path(const fs::path& dir)> make;  // returns the store path
    bool readable;        // the settings can still be read and must be kept
    bool damaged;         // the file must be moved aside, its bytes unchanged
    bool saysSo = false;  // one line although nothing is moved (a skipped row, a folder)
};

class DamagedStore : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        // The process id and the label keep cases apart when several test processes run at once.
        dir_ = fs::temp_directory_path() /
               ("tombola-damaged-" + std::to_string(::getpid()) + "-" + GetParam().label);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        writeBytes(dir_ / "empty.toml", "");
        // The test finds these prints by counting back from the end of the output, so their order
        // matters: language, volume, then the line that shows the game scene loaded.
        writeBytes(dir_ / "start.scn",
                   "load inicio\nframes 2\nprint key SaveIdioma\nprint key SaveVolumen\nload "
                   "juego\nframes 2\n"
                   "print \"game scene up\"\n");
    }
    void TearDown() override {
        // Entries of a folder without write permission cannot be deleted, so the permissions come
        // back before remove_all; the read_only_folder case needs this.
        for (auto& e : fs::recursive_directory_iterator(dir_)) ::chmod(e.path().c_str(), 0700);
        ::chmod(dir_.c_str(), 0700);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_P(DamagedStore, AppStartsKeepsWhatItCouldReadAndSaysSoInOneLine) {
    const Case& c = GetParam();
    const fs::path store = c.make(dir_);
    // Read before the app starts, because the app may move the file away and put a new one at this
    // path.
    const std::string before = fs::exists(store) ? readBytes(store) : std::string();
    bench::AppProcess app(TOMBOLA_BINARY, dir_ / "start.scn", store, 1,
                          {"--config", (dir_ / "empty.toml").string()});
    auto e = app.wait(60);
    ASSERT_FALSE(e.signalled) << e.output;
    ASSERT_EQ(e.code, 0) << e.output;
    EXPECT_NE(e.output.find("game scene up"), std::string::npos) << e.output;

    std::vector<std::string> lines, storeLines;
    std::istringstream out(e.output);
    for (std::string l; std::getline(out, l);) {
        lines.push_back(l);
        // Lines that begin with this prefix are counted as the app's messages; the script's own
        // prints carry none.
        if (l.rfind("tombola: ", 0) == 0) storeLines.push_back(l);
    }
    ASSERT_GE(lines.size(), 2u) << e.output;
    if (c.readable) {
        // Counted from the end, so that a message printed earlier does not shift the positions.
        EXPECT_EQ(lines[lines.size() - 3], "2") << e.output;
        EXPECT_EQ(lines[lines.size() - 2], "3.5") << e.output;
    } else {
        // With nothing readable the language falls back to 0, which differs from the stored 2.
        EXPECT_EQ(lines[lines.size() - 3], "0") << e.output;
    }
    // The folder's permission is asked at run time instead of being fixed in the case. For
    // read_only_folder both flags are false, yet one line is expected because the folder refuses
    // writes. Run as root, access reports it writable and the test expects silence.
    const bool silent = !c.damaged && !c.saysSo && ::access(store.parent_path().c_str(), W_OK) == 0;
    EXPECT_EQ(storeLines.size(), silent ? 0u : 1u) << e.output;
    if (fs::is_directory(store)) {
        EXPECT_EQ(readBytes(store / "letter.txt"), "dear");
        // The folder's own parent is searched, since a store moved aside would appear there under
        // a new name.
        for (auto& entry : fs::directory_iterator(dir_))
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
                << entry.path();
    }
    if (c.damaged) {
        bool kept = false;
        // The name after ".damaged-" is left open; one sibling with that prefix and exactly the
        // earlier bytes is enough.
        for (auto& entry : fs::directory_iterator(store.parent_path()))
            if (entry.path().filename().string().rfind(store.filename().string() + ".damaged-",
                                                       0) == 0)
                kept = kept || readBytes(entry.path()) == before;
        EXPECT_TRUE(kept) << "the damaged file's bytes are not kept beside it";
        // An ASSERT, because the checks below index the first line.
        ASSERT_EQ(storeLines.size(), 1u);
        EXPECT_NE(storeLines[0].find(store.string()), std::string::npos) << storeLines[0];
        EXPECT_NE(storeLines[0].find("moved it to"), std::string::npos) << storeLines[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStore,
    ::testing::Values(
        Case{"truncated",
             [](const fs::path& d) {
                 makeStore(d / "s.db");
                 // The remaining third still begins like a SQLite file but lacks the rest of its
                 // content.
                 fs::resize_file(d / "s.db", fs::file_size(d / "s.db") / 3);
                 return d / "s.db";
             },
             false, true},
        Case{"zero_length",
             [](const fs::path& d) {
                 // SQLite takes a zero-length file for an empty database, so nothing is moved and
                 // no line is expected.
                 writeBytes(d / "s.db", "");
                 return d / "s.db";
             },
             false, false},
        Case{"random_bytes",
             [](const fs::path& d) {
                 // The fixed seed gives the same 6000 bytes on every run, so a failure can be
                 // repeated.
                 std::mt19937 rng(7);
                 std::string bytes(6000, '\0');
                 for (char& ch : bytes) ch = static_cast<char>(rng() & 0xff);
                 writeBytes(d / "s.db", bytes);
                 return d / "s.db";
             },
             false, true},
        Case{"foreign_schema",
             [](const fs::path& d) {
                 makeForeign(d / "s.db");
                 return d / "s.db";
             },
             false, true},
        Case{"read_only_file",
             [](const fs::path& d) {
                 // Both flags are true here: the file is moved aside although its settings can be
                 // read, and they must still reach the game. Renaming needs write permission on
                 // the folder, not on the file.
                 makeStore(d / "s.db");
                 ::chmod((d / "s.db").c_str(), 0444);
                 return d / "s.db";
             },
             true, true},
        Case{"read_only_folder",
             [](const fs::path& d) {
                 fs::create_directories(d / "ro");
                 // The store has to be made before the folder is locked, as no file can be created
                 // in it afterwards.
                 makeStore(d / "ro" / "s.db");
                 ::chmod((d / "ro").c_str(), 0555);
                 return d / "ro" / "s.db";
             },
             true, false},
        // One row that is not a number: that key alone reads its default.
        Case{"one_bad_row",
             [](const fs::path& d) {
                 makeStore(d / "s.db");
                 sqlite3* db = nullptr;
                 sqlite3_open((d / "s.db").c_str(), &db);
                 // Plain SQL puts text where setInt and setFloat would put a number. The script
                 // prints two other keys, which must survive this row.
                 sqlite3_exec(
                     db, "INSERT OR REPLACE INTO settings VALUES ('SaveVelocidad', 1, 'fast');",
                     nullptr, nullptr, nullptr);
                 sqlite3_close(db);
                 return d / "s.db";
             },
             true, false, true},
        // A folder at the store's path is no store: it is left as it is.
        Case{"a_folder",
             [](const fs::path& d) {
                 fs::create_directories(d / "Documents");
                 writeBytes(d / "Documents" / "letter.txt", "dear");
                 return d / "Documents";
             },
             false, false, true}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace tombola::test
