// Every scene the app builds leaves no required reference of any component
// empty, whatever game the store holds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "engine/core/scene.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

// Loads every scene the engine lists under several stored games and expects each to report no
// missing references. A case's fields are written to the store before the first scene loads, and
// one fixture then goes through all the scenes, so later ones meet whatever the earlier ones left
// in the store.
struct StoredGame {
    const char* name;
    int set;
    int top;      // SaveBolaSelec: a keypad range when not 0
    int custom;   // BolaCuston
    int resumed;  // SaveContinuar
};
// GoogleTest finds this overload by argument type and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const StoredGame& g, std::ostream* os) { *os << g.name; }

class SceneWiring : public ::testing::TestWithParam<StoredGame> {};

TEST_P(SceneWiring, EverySceneHasEveryRequiredReference) {
    const StoredGame& g = GetParam();
    GameFixture f;
    f.key(keys::SaveNumeroBolas, g.set);
    f.key(keys::SaveBolaSelec, g.top);
    f.key(keys::BolaCuston, g.custom);
    f.key(keys::SaveContinuar, g.resumed);
    if (g.resumed) f.key(keys::ContinuaNumeroBolas, 6);
    const std::vector<std::string> names = f.engine().sceneNames();
    // Without this, an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_GE(names.size(), 3u);
    for (const std::string& name : names) {
        ASSERT_TRUE(f.engine().loadSceneNow(name)) << name;
        // Comparing with an empty list makes a failure print the missing references themselves.
        EXPECT_EQ(f.scene().missingReferences(), std::vector<std::string>{}) << "scene " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Store, SceneWiring,
    ::testing::Values(StoredGame{"fresh", code(BallSet::Range), 0, 0, 0},
                      StoredGame{"balls75", code(BallSet::Balls75), 0, 0, 0},
                      StoredGame{"balls90_resumed", code(BallSet::Balls90), 90, 0, 1},
                      StoredGame{"range_to_100_custom", code(BallSet::Range), 100, 1, 0},
                      StoredGame{"letters", code(BallSet::Letters), 0, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tombola::test
