// A frame whose 3D view is drawn smaller and stretched can be put together
// on the window's back buffer itself (no off-screen frame at the window's
// size): it must look as the off-screen frame would, drawn whole, on every
// frame; within its box once the window is seen to keep its picture, whole
// while it is not. And a change in the order meshes are drawn in (singles
// sorted again by distance as they move) is drawn within their box.

#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "render_fixture.hpp"

using namespace tombola;
using namespace tombola::engine;
using tombola::test::RenderFixture;

namespace {

constexpr int kW = 640, kH = 360;  // the fixture's window

// Two balls on the left, a text and a picture on the right.
void buildPair(Scene& s) {
    Camera& cam = s.create("camara").add<Camera>();
    cam.fieldOfView = 50;
    for (int i = 0; i < 2; ++i) {
        Object& ball = s.create("bola" + std::to_string(i));
        ball.setPosition({-2.2f + 0.9f * static_cast<float>(i), 0, 7.0f + static_cast<float>(i)});
        ball.add<MeshRenderer>(
            MeshBuilder::ball(0.6f),
            makeMaterial(i == 0 ? Color{0.8f, 0.3f, 0.2f, 1} : Color{0.2f, 0.5f, 0.9f, 1}, 0.0f,
                         0.3f));
    }
    Object& canvas = s.create("canvas");
    canvas.add<Layer>();
    auto& notice = s.create("TexAviso", &canvas).add<Text>();
    notice.rect = {1500, 200, 600, 100};
    notice.fontSize = 60;
    notice.content = "75";
    auto& called = s.create("ImgNumero", &canvas).add<Image>();
    called.rect = {1500, 800, 200, 200};
    called.picture = "img75/42";
}

std::unique_ptr<render::Renderer> stretching(bool onWindow) {
    std::unique_ptr<render::Renderer> r = render::Renderer::create(0);
    if (!r) return r;
    r->setPictureBudget(0);
    r->setViewPixelBudget(static_cast<long>(kW) * kH / 4);
    r->setDrawOnWindow(onWindow);
    return r;
}

}  // namespace

TEST_F(RenderFixture, AStretchedFrameOnTheWindowLooksAsTheOffScreenOneDrawnWhole) {
    std::unique_ptr<render::Renderer> onWindow = stretching(true), whole = stretching(false);
    ASSERT_TRUE(onWindow && whole);
    Scene& s = f.load(buildPair);
    ASSERT_TRUE(onWindow->render(&s, kW, kH));
    EXPECT_TRUE(onWindow->drawsOnWindow());
    EXPECT_EQ(onWindow->viewWidth(), kW / 2);
    whole->render(&s, kW, kH);
    EXPECT_FALSE(whole->drawsOnWindow());
    EXPECT_EQ(differing(onWindow->readFrame(), whole->readFrame(), 0, 0, -1, -1, 2), 0);

    // Frames shown as the app shows them, the near ball creeping right.
    bool firstAfterSwap = true, windowKept = false;
    int boxed = 0;
    for (int i = 1; i <= 12; ++i) {
        const RgbaImage shown = onWindow->readFrame();
        onWindow->present();
        window().swap();
        onWindow->afterSwap();
        // Whether this window kept its back buffer, seen from outside.
        windowKept =
            differing(shown, render::RenderTarget::readWindow(kW, kH), 0, 0, -1, -1, 0) == 0;
        s.find("bola0")->setPosition({-2.2f + 0.05f * static_cast<float>(i), 0.02f, 7});
        ASSERT_TRUE(onWindow->render(&s, kW, kH)) << "frame " << i;
        const long drawn = onWindow->stats().redrawnPixels;
        if (firstAfterSwap) {
            EXPECT_EQ(drawn, static_cast<long>(kW) * kH)
                << "before the window is seen to keep its picture, a change is drawn whole";
            firstAfterSwap = false;
        }
        if (drawn < static_cast<long>(kW) * kH) {
            ++boxed;
            EXPECT_LT(drawn, static_cast<long>(kW) * kH / 4) << "frame " << i;
        }
        whole->invalidate();
        whole->render(&s, kW, kH);
        EXPECT_EQ(differing(onWindow->readFrame(), whole->readFrame(), 0, 0, -1, -1, 2), 0)
            << "frame " << i << (drawn < static_cast<long>(kW) * kH ? " (in its box)" : "");
    }
    if (windowKept) {
        EXPECT_GT(boxed, 6) << "a window that keeps its picture has changes drawn in their box";
    } else {
        EXPECT_EQ(boxed, 0) << "a window that keeps nothing has every frame drawn whole";
    }
    EXPECT_FALSE(onWindow->render(&s, kW, kH)) << "then rests";
}

TEST_F(RenderFixture, AFrameWithAnInsetCameraStaysOffScreen) {
    // The inset draws its meshes at the frame's size: they need a depth
    // buffer there, which the window has not.
    std::unique_ptr<render::Renderer> r = stretching(true);
    ASSERT_TRUE(r);
    Scene& s = f.load([](Scene& sc) {
        buildPair(sc);
        Object& board = sc.create("camaraTablero");
        board.setPosition({100, 0, 0});
        Camera& inset = board.add<Camera>();
        inset.inset = true;
        inset.depth = 5;
        inset.viewport = {1440, 540, 960, 1080};
    });
    ASSERT_TRUE(r->render(&s, kW, kH));
    EXPECT_FALSE(r->drawsOnWindow());
    s.find("camaraTablero")->get<Camera>()->setEnabled(false);
    ASSERT_TRUE(r->render(&s, kW, kH));
    EXPECT_TRUE(r->drawsOnWindow()) << "without it, on the window";
}

TEST_F(RenderFixture, MeshesDrawnInAnotherOrderAreDrawnAgainInTheirBoxAlone) {
    // The far ball comes nearer than the other: the two single meshes swap
    // places in the draw order (near to far), the rest of the frame stays.
    for (const bool smoothed : {true, false}) {
        std::unique_ptr<render::Renderer> own = smoothed ? nullptr : render::Renderer::create(0);
        render::Renderer& r = smoothed ? renderer() : *own;
        r.setPictureBudget(0);
        Scene& s = f.load(buildPair);
        r.render(&s, kW, kH);
        s.find("bola1")->setPosition({-1.3f, 0, 6.5f});
        ASSERT_TRUE(r.render(&s, kW, kH));
        const long part = r.stats().redrawnPixels;
        EXPECT_GT(part, 0);
        EXPECT_LT(part, static_cast<long>(kW) * kH / 4) << "the two balls' box, not the frame";
        const RgbaImage inBox = r.readFrame();
        r.invalidate();
        ASSERT_TRUE(r.render(&s, kW, kH));
        EXPECT_EQ(differing(inBox, r.readFrame(), 0, 0, -1, -1, 2), 0)
            << "it looks as a whole frame would";
    }
}
