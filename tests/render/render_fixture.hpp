/*
 * Opens a hidden window and its renderer once before the suite's first test and closes them after
 * the last, while each test gets its own engine fixture to load scenes with. What the renderer
 * keeps between calls therefore carries over from one test to the next. A test usually loads a
 * scene, calls draw for its pixels and passes two such images to differing, which counts the
 * pixels that changed.
 */
#pragma once
// One hidden window and renderer for every render test (a GL context is
// slow to make), a test engine for scenes, and pixel helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/camera.hpp"
#include "engine/core/engine_fixture.hpp"
#include "engine/core/object.hpp"
#include "engine/gfx/screen_fit.hpp"
#include "render/renderer.hpp"
#include "render/window.hpp"

namespace tombola::test {

class RenderFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        render::WindowConfig cfg;
        cfg.width = 640;
        cfg.height = 360;
        cfg.hidden = true;
        cfg.vsync = false;
        window_ = render::Window::open(cfg);
        // The renderer needs the window's GL context, so it is made second, and only if the window
        // opened.
        if (window_) renderer_ = render::Renderer::create(4);
        // Every picture on the frame that first asks for it.
        if (renderer_) renderer_->setPictureBudget(0);
    }
    static void TearDownTestSuite() {
        // The reverse order of opening: the renderer's GL objects must go while the context still
        // exists.
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so renderer() and window() can
        // dereference their pointers unchecked.
        ASSERT_TRUE(window_) << "no window (is there a display?)";
        ASSERT_TRUE(renderer_) << "no renderer";
    }

    static render::Renderer& renderer() { return *renderer_; }
    static render::Window& window() { return *window_; }
    engine::RgbaImage draw(const engine::Scene* scene, int w = 640, int h = 360) {
        // The return value is ignored: when nothing changed, readFrame gives the frame already
        // there.
        renderer_->render(scene, w, h);
        return renderer_->readFrame();
    }

    // A camera at the origin looking along +z.
    static engine::Camera& addCamera(engine::Scene& s) {
        auto& cam = s.create("camara").add<engine::Camera>();
        cam.fieldOfView = 50;
        return cam;
    }

    static int differing(const engine::RgbaImage& a, const engine::RgbaImage& b, int x0 = 0,
                         int y0 = 0, int x1 = -1, int y1 = -1, int tolerance = 12) {
        // A negative end means the edge of the first image. Ends are exclusive, and both images
        // must cover the range.
        if (x1 < 0) x1 = a.width();
        if (y1 < 0) y1 = a.height();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                engine::Color p = a.pixel(x, y), q = b.pixel(x, y);
                // The tolerance is in levels of 255. At 12, a channel off by 20 counts the pixel
                // and one off by 10 does not; alpha is ignored.
                const float most = static_cast<float>(tolerance) / 255.0f;
                if (std::fabs(p.r - q.r) > most || std::fabs(p.g - q.g) > most ||
                    std::fabs(p.b - q.b) > most)
                    ++n;
            }
        return n;
    }

    EngineFixture f;

  private:
    static inline std::unique_ptr<render::Window> window_;
    static inline std::unique_ptr<render::Renderer> renderer_;
};

}  // namespace tombola::test
