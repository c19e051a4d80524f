#include "app/window_runtime.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/app_runtime.hpp"
#include "app/frame_log.hpp"
#include "app/frame_pacer.hpp"
#include "app/frame_stepper.hpp"
#include "app/game_root.hpp"
#include "app/hall_window.hpp"
#include "app/idle_watch.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_router.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/script/scenario_runner.hpp"
#include "hall/hall_drum_setting.hpp"
#include "hall/hall_layout.hpp"
#include "hall/hall_renderer.hpp"
#include "hall/hall_source.hpp"
#include "render/renderer.hpp"
#include "render/window.hpp"
#include "scenes/scene_registry.hpp"

namespace tombola::app {

namespace {

using Clock = std::chrono::steady_clock;

struct Screenshot {
    std::string path;
    double after = 0;
    double gameTime = 0;
    bool taken = false;
    bool ok = false;
};

}  // namespace

std::optional<int> runWindowed(const CliOptions& o) {
    const auto started = Clock::now();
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
    if (renderer && software) renderer->setViewPixelBudget(render::Renderer::kSoftwareViewPixels);
    if (!renderer) {
        if (shotRun) return 1;
        engine::Log::warning("no window; the game plays in this terminal");
        return std::nullopt;
    }
    engine::Log::info("window: OpenGL " + window->glVersion());

    GameRoot root(GameRoot::Setup::forApp(o, GameRoot::Mode::Window));
    engine::Engine& eng = root.engine();
    engine::InputRouter router(eng);
    engine::SdlInput sdlInput(router);

    // The players' screen follows the game from its state; H, the game
    // menu's HALL button or --hall open it.
    hall::HallSource hallSource(eng);
    HallWindow hallWindow(*window, hallSource, samples, o.windowWidth, o.windowHeight);
    hallWindow.showDrumFrom(eng, renderer->pictures());
    eng.setHallSwitch(&hallWindow);
    if (o.hall) hallWindow.openWindow();
    std::unique_ptr<hall::HallRenderer> hallShot;

    // Without --after the shot is taken when the script ends (or at once).
    const double never = 1e300;
    Screenshot shot{shotRun ? o.screenshot : std::string(),
                    o.after >= 0 ? o.after : (o.script.empty() ? 0.0 : never)};
    bool firstFrame = true;
    // What the frame loop learns of each frame: whether it took input and
    // whether its picture changed (see IdleWatch).
    bool tookInput = false, pictureChanged = false, holdInput = false, catchingUp = false,
         lastDrew = false;
    FrameLog frames(o.frameLog);
    // The window's shape and scale, read before each frame's layout.
    eng.addFrameStartHook([&window](engine::Engine& e) { e.setScreen(window->metrics()); });
    eng.setScreen(window->metrics());
    eng.setInputHook([&](engine::Engine& e) {
        // A frame that only brings the clock up to date after a wait leaves
        // the events waiting for the frame after it.
        if (holdInput) return;
        int ww = 0, wh = 0;
        window->size(ww, wh);
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (hallWindow.handle(ev)) continue;
            // With the hall open, closing the caller's window is no longer
            // the last window closing: it still ends the app.
            if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_CLOSE &&
                ev.window.windowID == window->id()) {
                e.requestQuit();
                continue;
            }
            tookInput = true;
            // The window may have lost its picture (uncovered, resized): draw afresh.
            if (ev.type == SDL_WINDOWEVENT) renderer->invalidate();
            switch (sdlInput.handle(ev, ww, wh)) {
                case engine::SdlInput::Signal::Quit:
                    e.requestQuit();
                    break;
                case engine::SdlInput::Signal::ToggleFullscreen:
                    window->toggleFullscreen();
                    break;
                case engine::SdlInput::Signal::ToggleHall:
                    hallWindow.toggle();
                    break;
                case engine::SdlInput::Signal::None:
                    break;
            }
        }
    });
    FrameStepper stepper;
    auto draw = [&] {
        int dw = 0, dh = 0;
        window->drawableSize(dw, dh);
        const bool drew = renderer->render(eng.scene(), dw, dh);
        pictureChanged = renderer->sceneChanged() || renderer->wantsAnotherFrame();
        lastDrew = drew;
        frames.frameRun(drew);
        if (drew && firstFrame) {
            firstFrame = false;
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            engine::Log::info("first frame after " + std::to_string(static_cast<int>(ms)) + " ms");
        }
        return drew;
    };
    // Shows a frame drawn (a frame not drawn is the one on screen already).
    auto show = [&] {
        renderer->present();
        window->swap();
        if (software) renderer->afterSwap();
    };
    eng.setRenderHook([&](engine::Engine& e) {
        // Once the screenshot is written the rest of a script runs unseen.
        if (shot.taken) return;
        shot.gameTime += e.deltaTime();
        // Of the ticks a frame runs, only the latest is drawn.
        if (!stepper.drawing() || catchingUp) return;
        const bool drew = draw();
        if (shotRun && !shot.taken && shot.gameTime + 1e-9 >= shot.after) {
            shot.taken = true;
            shot.ok = true;
            if (!shot.path.empty()) {
                shot.ok = renderer->saveScreenshot(shot.path);
                if (shot.ok) engine::Log::info("screenshot written to " + shot.path);
            }
            if (!o.hallScreenshot.empty()) {
                // The hall display drawn off screen, at the window's size,
                // from the same state it would show on its own window.
                int dw = 0, dh = 0;
                window->drawableSize(dw, dh);
                if (!hallShot) hallShot = hall::HallRenderer::create(samples);
                bool ok = false;
                if (hallShot) {
                    const engine::Scene* scene = e.scene();
                    const bool drum = hall::drumWanted(e.store(), scene);
                    const hall::HallLayout layout =
                        hall::HallLayout::build(hallSource.refresh(), dw, dh, drum);
                    hallShot->prepareDrum(layout, scene, &renderer->pictures());
                    hallShot->render(layout);
                    ok = hallShot->saveScreenshot(o.hallScreenshot);
                }
                if (ok) engine::Log::info("hall screenshot written to " + o.hallScreenshot);
                shot.ok = shot.ok && ok;
            }
            e.requestQuit();
        }
        if (drew) show();
        // The hall shows what the game's latest tick holds, on the same frame.
        hallWindow.update();
    });

    const std::string sceneName = o.scene.empty() ? scenes::startSceneName() : o.scene;
    int scriptResult = 0;
    if (!o.script.empty()) {
        // The script drives the frames (rendered on the way); a screenshot
        // due later than its end is waited for below.
        std::ifstream in(o.script);
        if (o.script != "-" && !in) {
            std::cerr << "tombola: cannot read the script " << o.script << "\n";
            return 2;
        }
        engine::ScriptProbes probes = makeProbes(eng);
        probes.resize = [&window, &eng](const engine::ScreenMetrics& m) {
            window->resize(m.width, m.height);
            eng.setScreen(window->metrics());
        };
        engine::ScenarioRunner runner(eng, o.frameDt, probes);
        scriptResult = o.script == "-" ? runner.run(std::cin, "stdin") : runner.run(in, o.script);
        if (!shotRun) return scriptResult;
        if (shot.after == never) shot.after = shot.gameTime;
    } else if (!eng.loadSceneNow(sceneName)) {
        return 1;
    }

    if (shotRun) {
        // A screenshot steps by --frame-dt as fast as it can.
        while (!eng.quitRequested() && !shot.taken) eng.frame(o.frameDt);
        return shot.ok ? scriptResult : 1;
    }
    // Fixed ticks, drawn on demand: while something changes, the ticks due
    // and one frame a refresh of the screen; once nothing does, no ticks and
    // no frames until an event or the next thing due.
    IdleWatch idle(eng);
    constexpr int kFramesWhileUndrawn = 2;
    FramePacer pacer(window->refreshRate());
    auto last = Clock::now();
    while (!eng.quitRequested()) {
        const auto frameStart = Clock::now();
        const double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        tookInput = false;
        const int ticks = stepper.advance(eng, dt, [&] {
            if (draw()) show();
            hallWindow.update();
        });
        if (ticks > 0) idle.frameDone(tookInput, pictureChanged);
        if (!idle.idle()) {
            // A frame whose changes were all too small to draw (a slow turn
            // between two pixels, a heap settling by fractions of one) lets
            // the next come a refresh later, its ticks run all the same; an
            // event ends the wait at once.
            if (ticks > 0 && !lastDrew && !tookInput && pictureChanged)
                pacer.waitForEventOrFrames(frameStart, kFramesWhileUndrawn);
            else
                pacer.waitForNextFrame(frameStart);
            continue;
        }
        frames.resting();
        pacer.waitForEvent(idle.idleFor());
        // The ticks of the wait are run now, undrawn and quick (nothing
        // changed in them), before the events that ended it are taken: the
        // game's ticks stay those of its real time.
        const auto woke = Clock::now();
        const double waited = std::chrono::duration<double>(woke - last).count();
        const int owed = static_cast<int>(std::floor(waited / FrameStepper::kTick));
        if (owed > 0) {
            last = woke - std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(waited - owed * FrameStepper::kTick));
            holdInput = catchingUp = true;
            for (int i = 0; i < owed && !eng.quitRequested(); ++i) eng.frame(FrameStepper::kTick);
            holdInput = catchingUp = false;
            // What the due time brought, drawn now.
            if (draw()) show();
            hallWindow.update();
            idle.frameDone(false, pictureChanged);
        }
    }
    return 0;
}

}  // namespace tombola::app
