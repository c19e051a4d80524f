// "Repeat" on a resumed game, against a kill at any moment: every commit the
// store makes from the press until the new game runs, and the file as a kill
// at each frame of that stretch would leave it, hold either the old game
// whole or no game at all.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "game/toque.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

namespace fs = std::filesystem;
using namespace engine;

// Empty when the stored draw is one a resume can finish; else what is wrong.
std::string drawFault(const SettingsStore& st) {
    const int count = st.getInt(keys::ContinuaNumeroBolas);
    std::set<int> balls;
    for (int n = 0; n <= 100; ++n)
        if (st.getInt(keys::ContinuaNumero(n)) == 1) balls.insert(n);
    if (count != static_cast<int>(balls.size()))
        return "count " + std::to_string(count) + " with " + std::to_string(balls.size()) +
               " balls marked drawn";
    if ((count > 0) != (st.getInt(keys::SaveBtnContinua) == 1))
        return "resume offered " + std::to_string(st.getInt(keys::SaveBtnContinua)) +
               " for count " + std::to_string(count);
    const int shown = st.getInt(keys::diezCount);
    if (shown < 0 || shown > 10 || shown > count) return "last ten counts " + std::to_string(shown);
    for (int k = 0; k < shown; ++k)
        if (!balls.count(st.getInt(keys::GuardaNumeDiez(k))))
            return "last ten slot " + std::to_string(k) + " shows an undrawn ball";
    return {};
}

struct RepeatCrash : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tombola-repeat-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "copy");
    }
    void TearDown() override { fs::remove_all(dir); }

    app::HeadlessGame::Options at(const fs::path& file) {
        app::HeadlessGame::Options o;
        o.storeFile = file;
        return o;
    }
    // What a SIGKILL now would leave: the database and its WAL as they are.
    std::string faultOnDisk(const fs::path& file) {
        for (const char* suffix : {"", "-wal"}) {
            const fs::path from = file.string() + suffix,
                           to = (dir / "copy" / "s.db").string() + suffix;
            fs::remove(to);
            if (fs::exists(from)) fs::copy_file(from, to);
        }
        fs::remove(dir / "copy" / "s.db-shm");
        auto copy = SettingsStore::open(dir / "copy" / "s.db", [](std::string_view) {});
        return drawFault(*copy);
    }
    fs::path dir;
};

TEST_F(RepeatCrash, EveryStateFromThePressToTheNewGameIsAGameThatCanFinish) {
    const fs::path file = dir / "s.db";
    const std::vector<int> drawn = {3, 9, 17, 22, 41, 50, 63, 70};
    app::HeadlessGame g(at(file));
    g.key(keys::SaveNumeroBolas, 1);
    for (size_t i = 0; i < drawn.size(); ++i) {
        g.key(keys::ContinuaNumero(drawn[i]), 1);
        g.key(keys::GuardaNumeDiez(static_cast<int>(i)), drawn[i]);
    }
    g.key(keys::diezCount, 8);
    g.key(keys::ContinuaNumeroBolas, 8);
    g.key(keys::SaveBtnContinua, 1);
    g.key(keys::SaveContinuar, 1);
    ASSERT_TRUE(g.load("juego"));
    g.simulate(1.5);
    ASSERT_EQ(Cuenco::cuentaBolas, 8);
    ASSERT_EQ(drawFault(g.store()), "");

    std::vector<std::string> faults;
    int commits = 0;
    g.store().setCommitObserver([&] {
        ++commits;
        if (std::string f = drawFault(g.store()); !f.empty())
            faults.push_back("commit " + std::to_string(commits) + ": " + f);
    });
    auto* toque = g.component<Toque>();
    ASSERT_NE(toque, nullptr);
    toque->RepetirPartida();  // the first press asks for the advert turn
    ASSERT_TRUE(g.runUntil(
        [&] { return g.store().getInt(keys::Publicidad) == code(AdvertGate::TurnOver); }, 10));
    toque->RepetirPartida();  // the second starts the new game
    for (int frame = 0; frame < 120; ++frame) {
        g.frame();
        if (std::string f = faultOnDisk(file); !f.empty())
            faults.push_back("a kill at frame " + std::to_string(frame) + " leaves " + f);
    }
    EXPECT_GT(commits, 0);
    EXPECT_TRUE(faults.empty()) << faults.size() << " bad states, the first: "
                                << (faults.empty() ? "" : faults.front());
    EXPECT_EQ(Cuenco::cuentaBolas, 0);
    EXPECT_EQ(g.store().getInt(keys::ContinuaNumeroBolas), 0);
    g.store().setCommitObserver({});
}

}  // namespace
}  // namespace tombola::test
