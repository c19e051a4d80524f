// The game scene as drawn: a drawn ball's board cell must look different
// from a cell still waiting, and the balls in the drum wear their faces.

#include <gtest/gtest.h>

#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/core/camera.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "render/scene_pass.hpp"
#include "render_fixture.hpp"
#include "scenes/scene_visuals.hpp"
#include "support/game_fixture.hpp"

using namespace tombola;
using namespace tombola::engine;
using tombola::test::RenderFixture;

namespace {

// Where a world point shows on a frame of w x h through the scene's camera.
bool project(const Scene& s, Vec3 p, int w, int h, int& px, int& py) {
    const Camera* cam = render::ScenePass::activeCamera(s);
    if (!cam) return false;
    ScreenFit fit = ScreenFit::of(static_cast<float>(w), static_cast<float>(h));
    render::CameraView v = render::ScenePass::viewOf(*cam, fit);
    const glm::vec4 c = render::transformPoint(v.viewProj, p);
    const float clipW = c.w;
    if (clipW <= 0) return false;
    px = static_cast<int>((c.x / clipW * 0.5f + 0.5f) * static_cast<float>(w));
    py = static_cast<int>((0.5f - c.y / clipW * 0.5f) * static_cast<float>(h));
    return px >= 0 && py >= 0 && px < w && py < h;
}

}  // namespace

TEST_F(RenderFixture, ADrawnBallsCellDiffersFromAWaitingOne) {
    test::GameFixture g(11);
    g.engine().onSceneLoaded([](Engine& e) { scenes::addVisuals(*e.scene()); });
    g.key("SaveNumeroBolas", 1);
    g.key("numeroVueltas", 1);
    g.load("juego");
    g.simulate(7);
    // Every ball in the drum wears the face of its own number.
    Object* set = g.find("bolas75(Clone)");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->childCount(), 75u);
    for (size_t i = 0; i < set->childCount(); ++i) {
        Object* b = set->child(i);
        auto* r = b->get<MeshRenderer>();
        ASSERT_TRUE(r) << b->name();
        EXPECT_EQ(r->material->picture, "img75/" + b->name());
    }

    auto* bombo = g.component<Bombo>();
    auto* cuenco = g.component<Cuenco>();
    ASSERT_TRUE(bombo && cuenco);
    bombo->ActivarBombo();
    ASSERT_TRUE(g.runUntil([&] { return Cuenco::cuentaBolas == 1; }, 120));
    ASSERT_TRUE(g.runUntil([&] { return cuenco->moverOn == CarrierPhase::AtCamera; }, 60));
    // The next spin sends the resting ball to the board.
    bombo->ActivarBombo();
    ASSERT_TRUE(g.runUntil([&] { return g.scene().countTag("luz") == 1; }, 60));
    g.simulate(0.5);

    const std::string drawn = cuenco->nombreLuz;
    const int number = std::stoi(drawn);
    const int waiting = number == 1 ? 2 : number - 1;
    Object* drawnCell = g.find("0" + drawn);
    Object* waitingCell = g.find("0" + std::to_string(waiting));
    ASSERT_TRUE(drawnCell && waitingCell);

    const int w = 960, h = 540;
    RgbaImage frame = draw(&g.scene(), w, h);
    int dx = 0, dy = 0, wx = 0, wy = 0;
    ASSERT_TRUE(project(g.scene(), drawnCell->position(), w, h, dx, dy));
    ASSERT_TRUE(project(g.scene(), waitingCell->position(), w, h, wx, wy));
    // Same-sized patches round the two cells' centres.
    int r = 8, diff = 0;
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            Color a = frame.pixel(dx + x, dy + y), b = frame.pixel(wx + x, wy + y);
            if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.15f) ++diff;
        }
    EXPECT_GT(diff, (2 * r + 1) * (2 * r + 1) / 4) << "ball " << drawn << " vs " << waiting;

    // And it is the light that makes the difference: without it the cell
    // looks like any other.
    Object* light = g.scene().findWithTag("luz");
    ASSERT_TRUE(light);
    light->setActive(false);
    RgbaImage unlit = draw(&g.scene(), w, h);
    int lightDiff = 0;
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            Color a = frame.pixel(dx + x, dy + y), b = unlit.pixel(dx + x, dy + y);
            if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.15f)
                ++lightDiff;
        }
    EXPECT_GT(lightDiff, (2 * r + 1) * (2 * r + 1) / 2);
}
