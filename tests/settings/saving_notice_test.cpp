// The "settings cannot be saved" notice: up in both scenes while the store
// cannot keep what changes, gone with the first write that gets through.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

namespace fs = std::filesystem;
using namespace engine;

// Everything but the store's path keeps its default, so the games differ only in where their
// settings go.
app::HeadlessGame::Options withStore(const fs::path& file) {
    app::HeadlessGame::Options o;
    o.storeFile = file;
    return o;
}

bool noticeUp(app::HeadlessGame& g) { return g.find("avisoGuardado")->get<Layer>()->shown; }

// Gives each test an empty folder. The process id in its name keeps test processes that run at
// once apart.
struct SavingNotice : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tombola-notice-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(SavingNotice, AStoreThatCouldNotBeOpenedShowsItInTheMenuAndTheGameInTheGamesLanguage) {
    // A folder stands where the store's file should be, so it cannot be opened as a file.
    fs::create_directories(dir / "a-folder");
    app::HeadlessGame g(withStore(dir / "a-folder"));
    // Keys still work with nothing on disk: the Spanish text expected below depends on this one.
    g.key("SaveIdioma", 1);
    g.key("SaveNumeroBolas", 1);
    for (const char* scene : {"inicio", "juego"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(g.load(scene));
        g.frames(2);
        EXPECT_TRUE(noticeUp(g));
        EXPECT_EQ(g.find("texAvisoGuardado")->get<Text>()->content,
                  "No se pueden guardar los ajustes");
    }
}

TEST_F(SavingNotice, AWorkingStoreAndAStoreInMemoryShowNothing) {
    app::HeadlessGame onDisk(withStore(dir / "settings.db"));
    // Names no store file, so there is nothing on disk that could fail.
    app::HeadlessGame inMemory;
    for (app::HeadlessGame* g : {&onDisk, &inMemory}) {
        ASSERT_TRUE(g->load("inicio"));
        g->frames(2);
        EXPECT_FALSE(noticeUp(*g));
    }
}

// A disk that takes no bytes (a file size limit of 0, in a child: the limit is
// process-wide) until the limit is lifted; the next change saves, and the
// notice goes.
TEST_F(SavingNotice, GoesWithTheFirstWriteThatGetsThrough) {
    // A failed expectation in the child would not reach the parent's report, so the child gives
    // its verdict as an exit code.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Keeps the first failure: later checks set it only while it is 0. With SIGXFSZ ignored, a
        // write over the limit returns an error instead of killing the child.
        int code = 0;
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{};
        ::getrlimit(RLIMIT_FSIZE, &lim);
        // Only the soft limit drops to 0. The hard one stays, which lets the child raise the soft
        // limit again without privileges.
        const rlimit none{0, lim.rlim_max};
        {
            ::setrlimit(RLIMIT_FSIZE, &none);
            app::HeadlessGame g(withStore(dir / "settings.db"));
            g.load("inicio");
            g.frames(2);
            if (!noticeUp(g)) code = 10;
            // Changed while nothing can be written; the last check wants this value on disk as
            // well.
            g.key("SaveVelocidad", 3);
            g.frames(2);
            if (code == 0 && !noticeUp(g)) code = 11;
            ::setrlimit(RLIMIT_FSIZE, &lim);
            g.key("SaveIdioma", 2);
            g.frames(1);
            if (code == 0 && noticeUp(g)) code = 12;
        }
        // The first game's scope has closed, so these values come from the file, not from its
        // memory.
        app::HeadlessGame again(withStore(dir / "settings.db"));
        if (code == 0 &&
            (again.store().getInt("SaveIdioma") != 2 || again.store().getInt("SaveVelocidad") != 3))
            code = 13;
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal has no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10: no notice on a store that cannot be created, 11: the notice went "
           "while writes fail, 12: it stayed after a write got through, 13: the "
           "settings were not saved";
}

}  // namespace
}  // namespace tombola::test
