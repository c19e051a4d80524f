// The drum above the hall's board is asked for on the game screen, where the
// scene has a drum, unless the stored setting leaves it out; the menus have
// none. The setting is a plain stored key a script can set.

#include "hall/hall_drum_setting.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/keys.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

TEST(HallDrumSetting, OnByDefaultOffByTheStoredKeyAndOnlyWhereTheSceneHasADrum) {
    GameFixture g(3);
    ASSERT_TRUE(g.load("inicio"));
    EXPECT_TRUE(hall::drumShown(g.store())) << "a fresh store shows the drum where it fits";
    EXPECT_FALSE(hall::drumWanted(g.store(), &g.scene())) << "the start menu has no drum";
    EXPECT_FALSE(hall::drumWanted(g.store(), nullptr));

    g.key(std::string(keys::SaveNumeroBolas), 1);
    ASSERT_TRUE(g.load("juego"));
    EXPECT_TRUE(hall::sceneHasDrum(g.scene()));
    EXPECT_TRUE(hall::drumWanted(g.store(), &g.scene()));

    hall::setDrumShown(g.store(), false);
    EXPECT_EQ(g.store().getInt(keys::SaveBomboSala), 1);
    EXPECT_FALSE(hall::drumWanted(g.store(), &g.scene())) << "turned off on a slow machine";
    // Any value other than 1 (a damaged or future one) keeps the default.
    g.key(std::string(keys::SaveBomboSala), 7);
    EXPECT_TRUE(hall::drumWanted(g.store(), &g.scene()));
    hall::setDrumShown(g.store(), true);
    EXPECT_EQ(g.store().getInt(keys::SaveBomboSala), 0);
    EXPECT_EQ(keys::kindOf("SaveBomboSala"), keys::Kind::Int) << "a script can set it by name";
}

}  // namespace
}  // namespace tombola::test
