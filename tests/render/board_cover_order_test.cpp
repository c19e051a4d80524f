// The board's cover over whole rows draws over everything of the cells
// under it, whichever camera looks: a 75-ball game covers the rows of 81 to
// 100 on the 90-cell board, whose cells 76 to 90 keep covers of their own.
// Headless: the order the world elements are drawn in is worked out from the
// scene alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/keys.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "render/world_widget_pass.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

struct CoverCase {
    const char* label;
    int parity;  // "SaveParImpar"
};

class BoardCoverOrder : public ::testing::TestWithParam<CoverCase> {};

// The world elements drawn: images and texts placed in the scene.
std::vector<Widget*> worldElements(Scene& s) {
    std::vector<Widget*> out;
    for (Component* c : s.componentsInOrder()) {
        auto* w = dynamic_cast<Widget*>(c);
        if (w && w->worldSpace && w->drawn() && (dynamic_cast<Image*>(w) || dynamic_cast<Text*>(w)))
            out.push_back(w);
    }
    return out;
}

// Whether `inner`'s middle lies within `cover`'s rectangle, in the cover's plane.
bool under(const Widget& cover, const Widget& inner) {
    const Vec3 p = cover.object().inverseTransformPoint(inner.object().position());
    return std::fabs(p.x - cover.rect.x) < cover.rect.w / 2 &&
           std::fabs(p.y - cover.rect.y) < cover.rect.h / 2;
}

TEST_P(BoardCoverOrder, TheRowCoverDrawsOverTheCellsItCovers) {
    const CoverCase& c = GetParam();
    for (auto [w, h] :
         {std::pair{1280.0f, 720.0f}, std::pair{412.0f, 915.0f}, std::pair{2560.0f, 1080.0f}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(w)) + "x" +
                     std::to_string(static_cast<int>(h)));
        GameFixture g(6);
        ScreenMetrics screen;
        screen.width = w;
        screen.height = h;
        g.engine().setScreen(screen);
        g.key(keys::SaveNumeroBolas, 1);
        g.key(keys::SaveParImpar, c.parity);
        ASSERT_TRUE(g.load("juego"));
        ASSERT_TRUE(g.runUntil(
            [&] { return g.find("botones")->get<Animator>()->getInteger("botones") >= 1; }, 30));
        g.simulate(2.0);  // the bowl camera in its place

        // Every camera that shows the board: the main one, and the board's own upright.
        std::vector<Vec3> eyes;
        if (const Camera* main = mainCamera(g.scene())) eyes.push_back(main->object().position());
        if (Object* board = g.find("camaraTablero"))
            if (auto* cam = board->get<Camera>(); cam && cam->isActiveAndEnabled())
                eyes.push_back(board->position());
        ASSERT_FALSE(eyes.empty());

        const std::vector<Widget*> drawn = worldElements(g.scene());
        bool sawFirst = false;
        for (const char* coverName : {"tapaTablero"}) {
            Object* coverObject = g.find(coverName);
            ASSERT_NE(coverObject, nullptr) << coverName;
            auto* cover = coverObject->get<Image>();
            ASSERT_TRUE(cover && cover->drawn()) << coverName << " is not shown";
            int covered = 0;
            for (Widget* inner : drawn) {
                if (inner == cover || !under(*cover, *inner)) continue;
                ++covered;
                const std::string cell =
                    inner->object().parent() && inner->object().name() == "tapa"
                        ? inner->object().parent()->name()
                        : inner->object().name();
                if (cell == "081") sawFirst = true;
                for (Vec3 eye : eyes)
                    EXPECT_GT(render::WorldWidgetPass::drawDepth(inner->object(), eye),
                              render::WorldWidgetPass::drawDepth(*coverObject, eye))
                        << inner->object().name() << " of " << cell << " draws over " << coverName;
            }
            EXPECT_GT(covered, 0) << coverName << " covers nothing";
        }
        EXPECT_TRUE(sawFirst) << "cell 81 is not under the cover";
    }
}

INSTANTIATE_TEST_SUITE_P(Games, BoardCoverOrder,
                         ::testing::Values(CoverCase{"every", 0}, CoverCase{"even", 1},
                                           CoverCase{"odd", 2}),
                         [](const ::testing::TestParamInfo<CoverCase>& p) {
                             return std::string(p.param.label);
                         });

}  // namespace
}  // namespace tombola::test
