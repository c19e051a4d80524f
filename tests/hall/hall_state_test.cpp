// The hall's state read from the store: the set of every kind of game, the
// draw only once the game shows it (never the previous game's keys in the
// second before a new game erases them), the last ten from the call on, and
// its one-line form for a hall browser window.

#include <gtest/gtest.h>

#include <string>

#include "core/keys.hpp"
#include "hall/hall_codec.hpp"
#include "hall/hall_state_reader.hpp"

namespace tombola::test {
namespace {

using hall::HallLive;
using hall::HallPhase;
using hall::HallSet;
using hall::HallState;

struct SetCase {
    const char* name;
    int code, top, low, parity;
    std::vector<int> lettersOut;
    HallSet set;
    size_t cells;
    int first, last;
};

TEST(HallState, ReadsTheSetOfEveryKindOfGame) {
    const SetCase cases[] = {
        {"75 from the menu", 1, 0, 0, 0, {}, HallSet::Balls75, 75, 1, 75},
        {"75 in the game", 1, 75, 0, 0, {}, HallSet::Balls75, 75, 1, 75},
        {"90 even", 2, 90, 0, 1, {}, HallSet::Balls90, 45, 2, 90},
        {"range 10-20 odd", 0, 20, 10, 2, {}, HallSet::Range, 5, 11, 19},
        {"range 3-100", 0, 100, 3, 0, {}, HallSet::Range, 98, 3, 100},
        {"letters, three out", 3, 27, 0, 0, {0, 13, 26}, HallSet::Letters, 24, 2, 26},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto st = engine::SettingsStore::openInMemory();
        st->setInt(keys::SaveNumeroBolas, c.code);
        st->setInt(keys::SaveBolaSelec, c.top);
        st->setInt(keys::SaveBolaSelecMin, c.low);
        st->setInt(keys::SaveParImpar, c.parity);
        for (int i : c.lettersOut) st->setInt(keys::EliminaLetra(i), 1);
        const HallState h = hall::readHallState(*st, {});
        EXPECT_EQ(h.set, c.set);
        EXPECT_EQ(h.cells.size(), c.cells);
        EXPECT_EQ(h.total, static_cast<int>(c.cells));
        EXPECT_EQ(h.cells.front(), c.first);
        EXPECT_EQ(h.cells.back(), c.last);
        EXPECT_EQ(h.phase, HallPhase::Waiting);
    }
}

TEST(HallState, ShowsTheDrawOnlyWhileTheGameShowsIt) {
    auto st = engine::SettingsStore::openInMemory();
    st->setInt(keys::SaveNumeroBolas, 1);
    st->setInt(keys::SaveLetra, 1);
    for (int n : {5, 40, 61}) st->setInt(keys::ContinuaNumero(n), 1);
    st->setInt(keys::ContinuaNumeroBolas, 3);
    st->setInt(keys::ContinuaUltima, 61);
    st->setInt(keys::GuardaNumeDiez(0), 5);
    st->setInt(keys::GuardaNumeDiez(1), 40);
    st->setInt(keys::diezCount, 2);

    // The menu, or the first second of a new game: the previous draw is
    // still stored, the hall waits for the first ball.
    for (const HallLive live : {HallLive{false, 3}, HallLive{true, 0}}) {
        const HallState h = hall::readHallState(*st, live);
        EXPECT_EQ(h.phase, HallPhase::Waiting);
        EXPECT_EQ(h.count, 0);
        EXPECT_EQ(h.drawnCount(), 0);
        EXPECT_TRUE(h.lastTen.empty());
    }
    const HallState h = hall::readHallState(*st, {true, 3});
    EXPECT_EQ(h.phase, HallPhase::Playing);
    EXPECT_EQ(h.count, 3);
    EXPECT_EQ(h.last, 61);
    EXPECT_TRUE(h.columnLetters);
    // 61 is called but not yet on the board: the hall lists it already.
    EXPECT_EQ(h.lastTen, (std::vector<int>{5, 40, 61}));
    EXPECT_TRUE(h.isDrawn(40));
    EXPECT_FALSE(h.isDrawn(41));
}

TEST(HallState, GameOverLanguageAndLookFollowTheStore) {
    auto st = engine::SettingsStore::openInMemory();
    st->setInt(keys::SaveNumeroBolas, 0);
    st->setInt(keys::SaveBolaSelec, 3);
    st->setInt(keys::SaveBolaSelecMin, 1);
    st->setInt(keys::SaveIdioma, 3);
    st->setInt(keys::BolaCuston, 1);
    st->setFloat(keys::ColorRojo, 0.2f);
    st->setFloat(keys::ColorVerde, 0.4f);
    st->setFloat(keys::ColorAzul, 0.9f);
    st->setInt(keys::SaveLetra, 1);
    for (int n = 1; n <= 3; ++n) st->setInt(keys::ContinuaNumero(n), 1);
    st->setInt(keys::ContinuaNumeroBolas, 3);
    st->setInt(keys::ContinuaUltima, 2);
    const HallState h = hall::readHallState(*st, {true, 3});
    EXPECT_EQ(h.phase, HallPhase::Over);
    EXPECT_EQ(h.language, Language::French);
    EXPECT_EQ(h.look, hall::HallLook::Custom);
    EXPECT_FLOAT_EQ(h.tint.b, 0.9f);
    EXPECT_FALSE(h.columnLetters) << "custom balls are called without column letters";
    // A damaged language reads as English rather than out of the table.
    st->setInt(keys::SaveIdioma, 9);
    EXPECT_EQ(hall::readHallState(*st, {true, 3}).language, Language::English);
}

TEST(HallCodec, RoundTripsAndRefusesDamagedLines) {
    auto st = engine::SettingsStore::openInMemory();
    st->setInt(keys::SaveNumeroBolas, 3);
    st->setInt(keys::EliminaLetra(4), 1);
    for (int n : {1, 9, 27}) st->setInt(keys::ContinuaNumero(n), 1);
    st->setInt(keys::ContinuaNumeroBolas, 3);
    st->setInt(keys::ContinuaUltima, 27);
    st->setInt(keys::SaveIdioma, 2);
    const HallState h = hall::readHallState(*st, {true, 3});
    const std::string line = hall::encodeHallState(h);
    auto back = hall::decodeHallState(line);
    ASSERT_TRUE(back.has_value()) << line;
    EXPECT_TRUE(*back == h) << line;

    const std::string damaged[] = {
        "",
        "hall0 phase=1",
        line.substr(0, line.size() / 2),
        line + " count=x",
        std::string(line).replace(line.find("phase=1"), 7, "phase=7"),
        std::string(line).replace(line.find("cells="), 6, "cells=0,"),
        std::string(line).replace(line.find("ten="), 4, "ten=1,,"),
    };
    for (const std::string& bad : damaged)
        EXPECT_FALSE(hall::decodeHallState(bad).has_value()) << bad;
    // A field added later is passed over.
    EXPECT_TRUE(hall::decodeHallState(line + " drum=1").has_value());
}

}  // namespace
}  // namespace tombola::test
