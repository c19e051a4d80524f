// The game held upright, as a caller sees it: the board across most of the
// width, the whole drum and bowl in a view, the presented ball beside the
// drum rather than over it, and the last ten's title read across along its
// row in every language.

#include <gtest/gtest.h>

#include <string>

#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/object.hpp"
#include "engine/gfx/screen_fit.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"
#include "scenes/juego_screen_layout.hpp"
#include "scenes/layout_audit.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// The upright sizes, and how much of the width the board takes at least:
// the smallest phone and the tablet keep room above it for the drum and a
// ball a quarter of the width tall.
struct Upright {
    float w, h, board;
};
const Upright kUpright[] = {
    {360, 640, 0.55f}, {390, 844, 0.75f}, {412, 915, 0.9f}, {820, 1180, 0.7f}, {720, 1280, 0.8f}};

// A world box as `camera` draws it, in interface units, whether or not it
// lies in the viewport.
Rect projected(const Camera& camera, const CameraFraming::Box& box, const ScreenFit& fit) {
    return projectedBox(camera, box, fit.unitsWidth(), fit.unitsHeight()).value_or(Rect{});
}

bool within(const Rect& inner, const Rect& outer) {
    const float e = 0.5f;
    return inner.left() >= outer.left() - e && inner.right() <= outer.right() + e &&
           inner.top() >= outer.top() - e && inner.bottom() <= outer.bottom() + e;
}

bool apart(const Rect& a, const Rect& b) {
    return a.right() <= b.left() + 0.5f || b.right() <= a.left() + 0.5f ||
           a.bottom() <= b.top() + 0.5f || b.bottom() <= a.top() + 0.5f;
}

std::string sizeName(float w, float h) {
    return std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h));
}

void waitForButtons(GameFixture& g) {
    ASSERT_TRUE(g.runUntil(
        [&] { return g.find("botones")->get<Animator>()->getInteger("botones") >= 1; }, 30));
    g.simulate(1.5);
}

TEST(UprightGame, TheBoardTakesTheWidthAndTheBallStandsBesideTheWholeDrum) {
    for (const Upright& u : kUpright) {
        const std::string size = sizeName(u.w, u.h);
        GameFixture g(3);
        ScreenMetrics m;
        m.width = u.w, m.height = u.h;
        g.engine().setScreen(m);
        g.key(keys::SaveNumeroBolas, 1);
        g.key(keys::numeroVueltas, 1);
        ASSERT_TRUE(g.load("juego"));
        waitForButtons(g);
        g.component<Bombo>()->ActivarBombo();
        ASSERT_TRUE(g.runUntil(
            [&] { return g.component<Cuenco>()->moverOn == CarrierPhase::AtCamera; }, 120))
            << size;
        g.frame();
        const ScreenFit fit = ScreenFit::of(m.width, m.height);

        const Camera* boardCam = g.find("camaraTablero")->get<Camera>();
        ASSERT_TRUE(boardCam->isActiveAndEnabled()) << size << ": no board view upright";
        const Rect board = projected(*boardCam, scenes::boardBox(), fit);
        EXPECT_GE(board.w, u.board * fit.unitsWidth())
            << size << ": the board takes " << board.w / fit.unitsWidth() << " of the width";
        EXPECT_TRUE(within(board, boardCam->viewport)) << size << ": the board is cut";

        // The view that shows the drum while the ball is presented holds the
        // whole drum and the bowl; where the ball has a square of its own,
        // that square stands apart from the drum's view.
        const Camera* bowlCam = g.find("camaraUno")->get<Camera>();
        const Camera* companion = g.find("camaraVistaBombo")->get<Camera>();
        ASSERT_TRUE(bowlCam->isActiveAndEnabled()) << size;
        const Camera& drumView = companion->isActiveAndEnabled() ? *companion : *bowlCam;
        EXPECT_TRUE(within(projected(drumView, scenes::drumBox(), fit), drumView.viewport))
            << size << ": the drum is cut";
        EXPECT_TRUE(within(projected(drumView, scenes::bowlBox(), fit), drumView.viewport))
            << size << ": the bowl is cut";
        if (companion->isActiveAndEnabled()) {
            EXPECT_TRUE(apart(companion->viewport, bowlCam->viewport))
                << size << ": the ball's square stands over the drum's view";
            // The drum camera, when it comes on, shows what its companion showed.
            const Camera* drumCam = g.find("camaraDos")->get<Camera>();
            EXPECT_EQ(drumCam->viewport.x, companion->viewport.x) << size;
            EXPECT_EQ(drumCam->viewport.w, companion->viewport.w) << size;
            // So while the drum camera is on, its companion is not drawn again.
            EXPECT_TRUE(seeAlike(*drumCam, *companion)) << size;
        }
        // And the ball before the camera is whole in its view.
        const Object* ball = g.find("mover")->child(0);
        const float radius = 0.5f * std::fabs(ball->lossyScale().y);
        // Its outline: the disc across it, facing the camera.
        const CameraFraming::Box ballBox{ball->position(), {radius, radius, 0}};
        EXPECT_TRUE(within(projected(*bowlCam, ballBox, fit), bowlCam->viewport))
            << size << ": the presented ball is cut";
    }
}

TEST(UprightGame, TheLastTenTitleReadsAcrossAlongItsRowInEveryLanguage) {
    const struct {
        int language;
        const char* across;
    } titles[] = {{0, "LAST TEN BALLS"},
                  {1, "ULTIMAS DIEZ BOLAS"},
                  {2, "ÚLTIMAS DEZ ESFERAS"},
                  {3, "DERNIÈRES DIX BOULES"}};
    const Upright sizes[] = {kUpright[0], kUpright[3]};
    for (const auto& t : titles)
        for (const Upright& u : sizes) {
            const std::string where = sizeName(u.w, u.h) + " in " + t.across;
            GameFixture g(3);
            ScreenMetrics m;
            m.width = u.w, m.height = u.h;
            g.engine().setScreen(m);
            g.key(keys::SaveIdioma, t.language);
            g.key(keys::SavePanel, 1);
            ASSERT_TRUE(g.load("juego"));
            waitForButtons(g);
            const Text* title = g.find("ultimasDiez")->get<Text>();
            // The title keeps its words one letter to a line; upright it is
            // drawn across.
            EXPECT_NE(title->content.find('\n'), std::string::npos) << where;
            EXPECT_EQ(drawnContent(*title), t.across) << where;
            // On one line at the row's start or over it: no taller than a
            // slot, and clear of the board above.
            const Rect r = title->screenRect();
            const Rect slot = g.find("diezUltima0")->get<Widget>()->screenRect();
            const Rect board = g.find("camaraTablero")->get<Camera>()->viewport;
            EXPECT_LE(r.h, slot.h * 1.05f + 1) << where;
            EXPECT_GE(r.top(), board.bottom()) << where;
            EXPECT_LE(r.top(), slot.bottom()) << where;
            EXPECT_LE(r.left(), slot.left() + 1) << where;

            // Turned across, it runs down the panel's side again.
            m.width = u.h, m.height = u.w;
            g.engine().setScreen(m);
            g.frame();
            EXPECT_EQ(drawnContent(*title), title->content) << where << ", across";
        }
}

}  // namespace
}  // namespace tombola::test
