// The history screen's opened game on a narrow window: its four columns of
// balls a few at a time, turned by their own buttons, and all four again
// when the window is wide enough; a short game needs no turning.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "record/historial.hpp"
#include "scenes/history_games.hpp"

namespace tombola::test {
namespace {

namespace fs = std::filesystem;
using engine::Object;

class HistoryColumns : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() / ("tombola-history-columns-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        app::HeadlessGame::Options o;
        o.storeFile = dir_ / "settings.db";
        game_ = std::make_unique<app::HeadlessGame>(o);
        gamesOnRecord(*game_);
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }
    void window(float w, float h) {
        engine::ScreenMetrics m;
        m.width = w;
        m.height = h;
        game_->engine().setScreen(m);
        game_->frames(1);
    }
    void press(const char* name) {
        ASSERT_TRUE(game_->find(name)->get<engine::Button>()->press()) << name;
        game_->frames(1);
    }
    bool shown(const std::string& name) { return game_->find(name)->activeInHierarchy(); }
    // Which of the four columns are on screen, as "0101".
    std::string columns() {
        std::string s;
        for (int c = 0; c < record::Historial::kColumns; ++c)
            s += shown("columnaHist" + std::to_string(c)) ? '1' : '0';
        return s;
    }
    std::string viewText() { return game_->find("texHistVista")->get<engine::Text>()->content; }

    fs::path dir_;
    std::unique_ptr<app::HeadlessGame> game_;
};

TEST_F(HistoryColumns, ANarrowWindowTurnsThroughTheColumnsAWideOneShowsAll) {
    window(412, 915);
    ASSERT_TRUE(game_->load("historial"));
    press("filaHist0");  // the 90-ball game
    EXPECT_EQ(columns(), "1100");
    EXPECT_EQ(viewText(), "balls 1-50 of 90");
    EXPECT_TRUE(shown("btnHistVistaAnterior"));
    press("btnHistVistaSiguiente");
    EXPECT_EQ(columns(), "0011");
    EXPECT_EQ(viewText(), "balls 51-90 of 90");
    press("btnHistVistaSiguiente");
    EXPECT_EQ(columns(), "0011") << "the last few stay at the end";
    EXPECT_NE(game_->find("columnaHist3")->get<engine::Text>()->content.find("90.   90"),
              std::string::npos);

    window(1280, 720);
    EXPECT_EQ(columns(), "1111") << "all four side by side";
    EXPECT_FALSE(shown("btnHistVistaSiguiente"));
    EXPECT_FALSE(shown("texHistVista"));
    window(360, 640);
    EXPECT_EQ(columns(), "1000") << "one at a time on the smallest phone";
    EXPECT_EQ(viewText(), "balls 1-25 of 90");
    press("btnHistVistaAnterior");
    EXPECT_EQ(columns(), "1000") << "the first stays at the start";

    // Back to the list and into an 18-ball game: one column, nothing to turn.
    press("btnHistVolver");
    EXPECT_FALSE(shown("btnHistVistaSiguiente"));
    press("filaHist1");
    EXPECT_EQ(columns(), "1000");
    EXPECT_FALSE(shown("btnHistVistaSiguiente"));
    EXPECT_FALSE(shown("texHistVista"));
    EXPECT_TRUE(shown("columnaHist0"));
}

}  // namespace
}  // namespace tombola::test
