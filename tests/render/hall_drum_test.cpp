// The drum above the hall's board as drawn: the drum of the game scene shows
// in its box and nothing of it outside the box; the box painted alone when
// only the drum moved gives the frame a whole paint gives; and a scene
// without a drum leaves the box an empty panel.

#include <gtest/gtest.h>

#include "drum/bombo.hpp"
#include "hall/hall_drum_view.hpp"
#include "hall/hall_layout.hpp"
#include "hall/hall_renderer.hpp"
#include "hall/hall_source.hpp"
#include "render_fixture.hpp"
#include "scenes/scene_visuals.hpp"
#include "support/game_fixture.hpp"

using namespace tombola;
using tombola::test::RenderFixture;

TEST_F(RenderFixture, TheHallsDrumTurnsInItsBoxAndOnlyThere) {
    test::GameFixture g(5);
    g.engine().onSceneLoaded([](engine::Engine& e) { scenes::addVisuals(*e.scene()); });
    g.key("SaveNumeroBolas", 1);
    g.key("numeroVueltas", 5);
    ASSERT_TRUE(g.load("juego"));
    g.simulate(7);
    auto* bombo = g.component<Bombo>();
    ASSERT_TRUE(bombo);
    bombo->ActivarBombo();
    g.simulate(1);
    // The game's own frame first: the balls' pictures are made there.
    draw(&g.scene());
    ASSERT_TRUE(hall::HallDrumView::hasDrum(g.scene()));

    hall::HallSource source(g.engine());
    const int w = 960, h = 540;
    const hall::HallLayout layout = hall::HallLayout::build(source.refresh(), w, h, true);
    const hall::HallItem* box = layout.drum();
    ASSERT_NE(box, nullptr) << "a 75-ball game on a 16:9 display has room for the drum";
    auto hallRenderer = hall::HallRenderer::create(0);
    ASSERT_TRUE(hallRenderer);
    render::PictureArray& pictures = renderer().pictures();

    // Without a scene the box is an empty panel; with it, the drum is in it.
    EXPECT_FALSE(hallRenderer->prepareDrum(layout, nullptr, &pictures));
    hallRenderer->render(layout);
    const engine::RgbaImage empty = hallRenderer->readFrame();
    EXPECT_TRUE(hallRenderer->prepareDrum(layout, &g.scene(), &pictures))
        << "a drum never drawn has moved";
    hallRenderer->render(layout);
    const engine::RgbaImage shown = hallRenderer->readFrame();
    const int bx0 = static_cast<int>(box->x), by0 = static_cast<int>(box->y);
    const int bx1 = static_cast<int>(box->x + box->w), by1 = static_cast<int>(box->y + box->h);
    const int inBox = differing(empty, shown, bx0, by0, bx1, by1);
    EXPECT_GT(inBox, static_cast<int>(box->w * box->h * 0.05f)) << "the drum fills part of its box";
    EXPECT_EQ(differing(empty, shown), inBox) << "nothing of the drum outside its box";
    EXPECT_FALSE(hallRenderer->prepareDrum(layout, &g.scene(), &pictures)) << "nothing moved since";

    // The drum turns: its box alone is painted again, and the frame is the
    // one a whole paint of the same moment gives.
    g.simulate(0.5);
    draw(&g.scene());
    ASSERT_TRUE(hallRenderer->prepareDrum(layout, &g.scene(), &pictures))
        << "the turning drum moved";
    hallRenderer->renderDrum(layout);
    const engine::RgbaImage boxOnly = hallRenderer->readFrame();
    EXPECT_GT(differing(shown, boxOnly, bx0, by0, bx1, by1), 0) << "the turn shows";
    hallRenderer->prepareDrum(layout, &g.scene(), &pictures);
    hallRenderer->render(layout);
    const engine::RgbaImage whole = hallRenderer->readFrame();
    EXPECT_EQ(differing(boxOnly, whole, 0, 0, -1, -1, 2), 0);

    // The start menu has no drum: the hall leaves it out.
    ASSERT_TRUE(g.load("inicio"));
    g.simulate(0.2);
    EXPECT_FALSE(hall::HallDrumView::hasDrum(g.scene()));
    EXPECT_FALSE(hallRenderer->prepareDrum(layout, &g.scene(), &pictures));
}
