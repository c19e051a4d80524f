// What the game is about stays in sight at every window size: no control
// and no text covers the bowl where the ball lands, in the bowl camera's
// view and the drum camera's, nor the board of numbers in its frame; no
// text covers the drum, the draw's commitment before the first ball among
// them. On the start menu no control stands over the row of balls at its
// foot.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/keys.hpp"
#include "drum/bombo.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/object.hpp"
#include "engine/gfx/screen_fit.hpp"
#include "scenes/inicio_scene.hpp"
#include "scenes/juego_screen_layout.hpp"
#include "scenes/layout_audit.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;
using scenes::boardBox;
using scenes::bowlBox;
using scenes::drumBox;

const float kSizes[][2] = {{360, 640},  {390, 844},  {412, 915},   {915, 412},  {820, 1180},
                           {1180, 820}, {1280, 720}, {1920, 1080}, {2560, 1080}};

// A world box as `camera` draws it, in dip.
std::optional<Rect> onWindow(const Camera& camera, const CameraFraming::Box& box,
                             const ScreenMetrics& m) {
    const ScreenFit fit = ScreenFit::of(m.width, m.height);
    const float k = m.width / fit.unitsWidth();
    const std::optional<Rect> seen = projectedBox(camera, box, fit.unitsWidth(), fit.unitsHeight());
    if (!seen) return std::nullopt;
    float l = seen->left(), t = seen->top(), r = seen->right(), b = seen->bottom();
    // Only what the camera draws can be covered: what lies in its viewport
    // (or the window).
    const Rect& v = camera.viewport;
    const bool whole = v.w <= 0 || v.h <= 0;
    l = std::max(l, whole ? 0.0f : v.left()), t = std::max(t, whole ? 0.0f : v.top());
    r = std::min(r, whole ? fit.unitsWidth() : v.right()),
    b = std::min(b, whole ? fit.unitsHeight() : v.bottom());
    if (r <= l || b <= t) return std::nullopt;
    return Rect::edges(l * k, t * k, r * k, b * k);
}

float overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const float h = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return w > 0 && h > 0 ? w * h : 0.0f;
}

// A text inside a control's rectangle is that control's own label.
bool labelOfAControl(const LayoutAudit& audit, const AuditedItem& text) {
    return std::any_of(audit.items.begin(), audit.items.end(), [&](const AuditedItem& c) {
        return c.control && overlap(c.dip, text.dip) >= text.dip.w * text.dip.h - 1.0f;
    });
}

// With `textsOnly`, the controls (and their own labels) may stand over
// `area`: the drum's box is larger than the drum, and the top row's
// buttons stand at its corners.
void expectClear(const LayoutAudit& audit, const Rect& area, const std::string& what,
                 bool textsOnly = false) {
    for (const AuditedItem& item : audit.items)
        if ((!textsOnly || (!item.control && !labelOfAControl(audit, item))) &&
            overlap(item.dip, area) > 1.0f)
            ADD_FAILURE() << what << " "
                          << "[" << area.left() << "," << area.top() << " " << area.w << "x"
                          << area.h << "] is covered by " << (item.control ? "control " : "text ")
                          << item.name << " [" << item.dip.left() << "," << item.dip.top() << " "
                          << item.dip.w << "x" << item.dip.h << "]";
}

// The game at one of the sizes, and the font its texts are measured with.
class ViewClear : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        m.width = kSizes[GetParam()][0], m.height = kSizes[GetParam()][1];
        size = std::to_string(static_cast<int>(m.width)) + "x" +
               std::to_string(static_cast<int>(m.height));
        ASSERT_TRUE(text.ready()) << "no font to measure texts with";
        g.engine().setScreen(m);
    }

    ScreenMetrics m;
    std::string size;
    TextRasterizer text;
    GameFixture g{3};
};

TEST_P(ViewClear, NoControlOverTheBowlOrTheBoard) {
    g.key(keys::SaveNumeroBolas, 1);
    g.key(keys::numeroVueltas, 1);  // one turn a spin
    ASSERT_TRUE(g.load("juego"));
    ASSERT_TRUE(g.runUntil(
        [&] { return g.find("botones")->get<Animator>()->getInteger("botones") >= 1; }, 30));
    g.simulate(1.5);
    // The drum colours' button too, which shows with the bar-grid drum.
    g.find("btnColor")->setActive(true);
    g.frame();

    // The bowl camera: the bowl, and the board where it has no view of its own.
    const Camera* bowlCam = g.find("camaraUno")->get<Camera>();
    ASSERT_TRUE(bowlCam->isActiveAndEnabled());
    LayoutAudit audit = auditLayout(g.scene(), m, text);
    if (auto r = onWindow(*bowlCam, bowlBox(), m))
        expectClear(audit, *r, size + ": in the bowl view, the bowl");
    // Before the first ball the draw's commitment is shown; it stays off the drum.
    ASSERT_TRUE(g.find("texCompromiso")->activeInHierarchy())
        << size << ": no commitment before the first ball";
    if (auto r = onWindow(*bowlCam, drumBox(), m))
        expectClear(audit, *r, size + ": in the bowl view, the drum", true);
    // On a short upright screen the drum has a view of its own beside the
    // ball's: the same holds there.
    const Camera* companion = g.find("camaraVistaBombo")->get<Camera>();
    if (companion->isActiveAndEnabled()) {
        if (auto r = onWindow(*companion, bowlBox(), m))
            expectClear(audit, *r, size + ": in the drum's own view, the bowl");
        if (auto r = onWindow(*companion, drumBox(), m))
            expectClear(audit, *r, size + ": in the drum's own view, the drum", true);
    }
    const Camera* boardCam = g.find("camaraTablero")->get<Camera>();
    const Camera& shows = boardCam->isActiveAndEnabled() ? *boardCam : *bowlCam;
    auto board = onWindow(shows, boardBox(), m);
    ASSERT_TRUE(board) << size << ": the board is out of sight";
    expectClear(audit, *board, size + ": the board in its frame");

    // A spin: the drum camera takes over while the ball comes out to the bowl.
    g.component<Bombo>()->ActivarBombo();
    const Camera* drumCam = g.find("camaraDos")->get<Camera>();
    ASSERT_TRUE(g.runUntil([&] { return drumCam->isActiveAndEnabled(); }, 120))
        << size << ": no drum view";
    g.frame();
    audit = auditLayout(g.scene(), m, text);
    auto bowl = onWindow(*drumCam, bowlBox(), m);
    ASSERT_TRUE(bowl) << size << ": the bowl is out of the drum view";
    expectClear(audit, *bowl, size + ": in the drum view, the bowl");
}

TEST_P(ViewClear, NoControlOverTheMenusBalls) {
    ASSERT_TRUE(g.load("inicio"));
    g.simulate(1.0);
    const Camera* cam = g.find("camaraMenu")->get<Camera>();
    // The middle of the row: the balls stand on the floor, twelve across.
    const float r = scenes::kDecorativeBallRadius;
    const CameraFraming::Box row{{0, scenes::kDecorativeFloorTop + r, 0}, {4.0f, r, r}};
    auto balls = onWindow(*cam, row, m);
    ASSERT_TRUE(balls) << size << ": the menu's balls are out of sight";
    expectClear(auditLayout(g.scene(), m, text), *balls, size + ": the menu's balls");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewClear, ::testing::Range(0, 9),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::to_string(static_cast<int>(kSizes[i.param][0])) + "x" +
                                    std::to_string(static_cast<int>(kSizes[i.param][1]));
                         });

}  // namespace
}  // namespace tombola::test
