#include "app/window_runtime.hpp"

#include <cstdlib>
#include <string>

#include "app/app_runtime.hpp"
#include "app/window_session.hpp"
#include "engine/core/log.hpp"
#include "render/renderer.hpp"
#include "render/window.hpp"

namespace tombola::app {

std::optional<int> runWindowed(const CliOptions& o) {
    const auto started = WindowSession::Clock::now();
    render::WindowConfig cfg;
    cfg.width = o.windowWidth;
    cfg.height = o.windowHeight;
    cfg.fullscreen = o.fullscreen;
    // A screenshot run steps as fast as it can; waiting for the screen's
    // refresh would only slow it.
    const bool shotRun = screenshotRun(o);
    cfg.vsync = !shotRun;
    cfg.allowOffscreen = shotRun;
#ifndef __EMSCRIPTEN__
    // The desktop ties the window to its menu entry and icon by this class;
    // one the user set in the environment wins.
    setenv("SDL_VIDEO_X11_WMCLASS", TOMBOLA_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", TOMBOLA_APP_ID, 0);
#endif
    std::string why;
    auto window = render::Window::open(cfg, &why);
    if (!window) {
        if (shotRun) {
            engine::Log::error(why + "; cannot take a screenshot");
            return 1;
        }
        engine::Log::warning(why + "; the game plays in this terminal");
        return std::nullopt;
    }
    const int samples = o.msaa >= 0 ? o.msaa : (window->softwareRenderer() ? 0 : 4);
    auto renderer = render::Renderer::create(samples);
    // A software renderer's cost follows its pixels: on a large window the
    // 3D view is drawn at most at 1280x720 and stretched, the interface sharp.
    const bool software = window->softwareRenderer();
    // Such a frame is put together on the window itself: no second frame at
    // the window's size, and no copy of it onto the window each frame.
    if (renderer && software) {
        renderer->setViewPixelBudget(render::Renderer::kSoftwareViewPixels);
        renderer->setDrawOnWindow(true);
    }
    if (!renderer) {
        if (shotRun) return 1;
        engine::Log::warning("no window; the game plays in this terminal");
        return std::nullopt;
    }
    engine::Log::info("window: OpenGL " + window->glVersion());

    WindowSession session(o, *window, *renderer, samples, started);
    return session.run();
}

}  // namespace tombola::app
