// The history screen: reached from the start menu, newest game first a page
// at a time, one game opened with its balls, exports that say where they went
// or why they could not be written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/keys.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "record/historial.hpp"
#include "record/record_journal.hpp"
#include "record_game.hpp"

namespace tombola::test {
namespace {

namespace fs = std::filesystem;

// Each test starts from a journal of twenty games, one a day, where game i (from 0) has i balls.
// Date, set and ball count therefore tell which game a row shows.
class HistoryScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs that overlap out of each other's folder.
        dir_ = fs::temp_directory_path() / ("tombola-history-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        app::HeadlessGame::Options o;
        o.storeFile = dir_ / "settings.db";
        game_ = std::make_unique<app::HeadlessGame>(o);
        auto& journal = game_->recorder()->journal();
        for (int i = 0; i < 20; ++i) {
            record::GameRecord g;
            g.startedUtc = "2026-03-" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) +
                           "T20:00:00.000Z";
            g.ballSet = i % 2 ? "90" : "75 even";
            const int64_t id = journal.startGame(g, record::RecordPart{0, g.startedUtc, ""});
            // Ball b has number 3b and falls at 20.5b seconds, so game 3 holds 3, 6 and 9 at 20.5,
            // 41 and 61.5 s.
            for (int b = 1; b <= i; ++b) {
                record::RecordBall ball;
                ball.position = b;
                ball.ball = 3 * b;
                ball.gameTime = 20.5 * b;
                ball.calledUtc = "2026-03-01T20:0" + std::to_string(b % 10) + ":00.000Z";
                journal.addBall(id, ball, false);
            }
        }
        game_->store().commitPending();
    }
    void TearDown() override {
        // The game goes first, so its store is no longer in use when the folder is deleted. The
        // environment variable belongs to the whole process and would otherwise reach later tests.
        game_.reset();
        ::unsetenv("XDG_DOCUMENTS_DIR");
        fs::remove_all(dir_);
    }
    std::string text(const char* name) { return game_->find(name)->get<engine::Text>()->content; }
    // A failed assertion here leaves only this helper; the calling test carries on.
    void press(const char* name) {
        ASSERT_TRUE(game_->find(name)->get<engine::Button>()->press()) << name;
        game_->frames(2);  // a scene it loads starts on the frame after
    }

    fs::path dir_;
    std::unique_ptr<app::HeadlessGame> game_;
};

TEST_F(HistoryScreen, ListsPagesOpensAGameAndGoesBack) {
    game_->key(keys::SaveIdioma, 1);
    ASSERT_TRUE(game_->load("inicio"));
    EXPECT_EQ(text("texHistorial"), "HISTORIAL") << "in the menu's language";
    press("btnHistorial");
    ASSERT_EQ(game_->scene().name(), "historial");
    // Eight rows a page: 1-8, 9-16, then 17-20, which fills rows 0 to 3 and leaves row 4 hidden.
    EXPECT_EQ(text("texHistPagina"), "1-8 of 20");
    EXPECT_EQ(text("texFilaHist0"), "2026-03-20 20:00 UTC    90    19 balls    not finished")
        << "newest first";
    press("btnHistSiguiente");
    press("btnHistSiguiente");
    EXPECT_EQ(text("texHistPagina"), "17-20 of 20");
    EXPECT_FALSE(game_->find("filaHist4")->activeSelf()) << "only the games there are";
    // Pressing next on the last page is accepted but changes nothing.
    press("btnHistSiguiente");
    EXPECT_EQ(text("texHistPagina"), "17-20 of 20");
    // The 17th newest of twenty is game 3, counting from 0.
    press("filaHist0");  // the fourth oldest, with three balls
    EXPECT_TRUE(game_->find("detalleHist")->activeSelf());
    EXPECT_FALSE(game_->find("listaHist")->activeSelf());
    const std::string balls = text("columnaHist0");
    EXPECT_NE(balls.find("1.    3   0:20.5   20:01:00"), std::string::npos) << balls;
    // 3 * 20.5 = 61.5 s, shown as minutes and seconds.
    EXPECT_NE(balls.find("3.    9   1:01.5   20:03:00"), std::string::npos) << balls;
    EXPECT_EQ(text("columnaHist1"), "");
    // The same button first closes the open game and only then leaves for the menu.
    press("btnHistVolver");
    EXPECT_TRUE(game_->find("listaHist")->activeSelf());
    press("btnHistVolver");
    EXPECT_EQ(game_->scene().name(), "inicio");
}

TEST_F(HistoryScreen, ExportSaysWhereItWentOrWhyNot) {
    ASSERT_TRUE(game_->load("historial"));
    const fs::path docs = dir_ / "Documents";
    fs::create_directories(docs);
    ::setenv("XDG_DOCUMENTS_DIR", docs.c_str(), 1);
    press("btnHistCsv");
    // Exactly one file may appear; its name is read back from the folder.
    ASSERT_EQ(std::distance(fs::directory_iterator(docs), fs::directory_iterator()), 1);
    const fs::path csv = fs::directory_iterator(docs)->path();
    EXPECT_EQ(text("texHistEstado"), "Exported to " + csv.string());
    EXPECT_EQ(csv.extension(), ".csv");
    EXPECT_EQ(csv.filename().string().rfind("tombola-games-", 0), 0u);

    // A plain file stands where a parent folder is needed, so the export cannot create its folder
    // whatever the user's permissions.
    std::ofstream(dir_ / "plain") << "x";
    ::setenv("XDG_DOCUMENTS_DIR", (dir_ / "plain" / "docs").c_str(), 1);
    press("filaHist0");
    press("btnHistJson");
    // Compares only the beginning, leaving open what follows the path.
    EXPECT_EQ(
        text("texHistEstado").rfind("cannot write in " + (dir_ / "plain" / "docs").string(), 0), 0u)
        << text("texHistEstado");
    EXPECT_EQ(game_->recorder()->journal().count(), 20) << "nothing is lost";
}

}  // namespace
}  // namespace tombola::test
