#include "app/window_session.hpp"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <iostream>

#include "app/app_runtime.hpp"
#include "app/frame_pacer.hpp"
#include "app/idle_watch.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/script/scenario_runner.hpp"
#include "hall/hall_drum_setting.hpp"
#include "hall/hall_layout.hpp"
#include "hall/hall_renderer.hpp"
#include "render/renderer.hpp"
#include "render/window.hpp"
#include "scenes/scene_registry.hpp"

namespace tombola::app {

namespace {
// Without --after a script's shot is taken when the script ends.
constexpr double kNever = 1e300;
}  // namespace

WindowSession::WindowSession(const CliOptions& o, render::Window& window,
                             render::Renderer& renderer, int samples, Clock::time_point started)
    : o_(o),
      window_(window),
      renderer_(renderer),
      samples_(samples),
      started_(started),
      shotRun_(screenshotRun(o)),
      software_(window.softwareRenderer()),
      root_(GameRoot::Setup::forApp(o, GameRoot::Mode::Window)),
      router_(root_.engine()),
      sdlInput_(router_),
      hallSource_(root_.engine()),
      hallWindow_(window, hallSource_, samples, o.windowWidth, o.windowHeight),
      shot_{shotRun_ ? o.screenshot : std::string(),
            o.after >= 0 ? o.after : (o.script.empty() ? 0.0 : kNever)},
      frames_(o.frameLog) {
    engine::Engine& eng = root_.engine();
    hallWindow_.showDrumFrom(eng, renderer_.pictures());
    eng.setHallSwitch(&hallWindow_);
    if (o.hall) hallWindow_.openWindow();
    // The window's shape and scale, read before each frame's layout.
    eng.addFrameStartHook([this](engine::Engine& e) { e.setScreen(window_.metrics()); });
    eng.setScreen(window_.metrics());
    eng.setInputHook([this](engine::Engine& e) { takeEvents(e); });
    eng.setRenderHook([this](engine::Engine& e) { onRender(e); });
}

WindowSession::~WindowSession() = default;

void WindowSession::takeEvents(engine::Engine& e) {
    // A frame that only brings the clock up to date after a wait leaves
    // the events waiting for the frame after it.
    if (holdInput_) return;
    int ww = 0, wh = 0;
    window_.size(ww, wh);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (hallWindow_.handle(ev)) continue;
        // With the hall open, closing the caller's window is no longer
        // the last window closing: it still ends the app.
        if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_CLOSE &&
            ev.window.windowID == window_.id()) {
            e.requestQuit();
            continue;
        }
        tookInput_ = true;
        // The window may have lost its picture (uncovered, resized): draw afresh.
        if (ev.type == SDL_WINDOWEVENT) renderer_.invalidate();
        switch (sdlInput_.handle(ev, ww, wh)) {
            case engine::SdlInput::Signal::Quit:
                e.requestQuit();
                break;
            case engine::SdlInput::Signal::ToggleFullscreen:
                window_.toggleFullscreen();
                break;
            case engine::SdlInput::Signal::ToggleHall:
                hallWindow_.toggle();
                break;
            case engine::SdlInput::Signal::None:
                break;
        }
    }
}

bool WindowSession::draw() {
    int dw = 0, dh = 0;
    window_.drawableSize(dw, dh);
    const bool drew = renderer_.render(root_.engine().scene(), dw, dh);
    pictureChanged_ = renderer_.sceneChanged() || renderer_.wantsAnotherFrame();
    lastDrew_ = drew;
    frames_.frameRun(drew);
    if (drew && firstFrame_) {
        firstFrame_ = false;
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
        engine::Log::info("first frame after " + std::to_string(static_cast<int>(ms)) + " ms");
    }
    return drew;
}

void WindowSession::show() {
    // A software renderer's window that keeps its back buffer: a change
    // within a box is shown by copying that box to the screen alone.
    const std::optional<render::PixelBox> part = renderer_.present();
    if (!(software_ && part && window_.showPart(part->x, part->y, part->w, part->h)))
        window_.swap();
    if (software_) renderer_.afterSwap();
}

void WindowSession::drawAndShow() {
    if (draw()) show();
    hallWindow_.update();
}

void WindowSession::onRender(engine::Engine& e) {
    // Once the screenshot is written the rest of a script runs unseen.
    if (shot_.taken) return;
    shot_.gameTime += e.deltaTime();
    // Of the ticks a frame runs, only the latest is drawn.
    if (!stepper_.drawing() || catchingUp_) return;
    const bool drew = draw();
    if (shotRun_ && !shot_.taken && shot_.gameTime + 1e-9 >= shot_.after) takeScreenshot(e);
    if (drew) show();
    // The hall shows what the game's latest tick holds, on the same frame.
    hallWindow_.update();
}

void WindowSession::takeScreenshot(engine::Engine& e) {
    shot_.taken = true;
    shot_.ok = true;
    if (!shot_.path.empty()) {
        // A frame drawn on a window that kept nothing after its swap: again.
        if (!renderer_.frameReadable()) {
            renderer_.invalidate();
            draw();
        }
        shot_.ok = renderer_.saveScreenshot(shot_.path);
        if (shot_.ok) engine::Log::info("screenshot written to " + shot_.path);
    }
    if (!o_.hallScreenshot.empty()) {
        const bool ok = writeHallScreenshot(e);
        if (ok) engine::Log::info("hall screenshot written to " + o_.hallScreenshot);
        shot_.ok = shot_.ok && ok;
    }
    e.requestQuit();
}

bool WindowSession::writeHallScreenshot(engine::Engine& e) {
    // The hall display drawn off screen, at the window's size, from the
    // same state it would show on its own window.
    int dw = 0, dh = 0;
    window_.drawableSize(dw, dh);
    if (!hallShot_) hallShot_ = hall::HallRenderer::create(samples_);
    if (!hallShot_) return false;
    const engine::Scene* scene = e.scene();
    const bool drum = hall::drumWanted(e.store(), scene);
    const hall::HallLayout layout = hall::HallLayout::build(hallSource_.refresh(), dw, dh, drum);
    hallShot_->prepareDrum(layout, scene, &renderer_.pictures());
    hallShot_->render(layout);
    return hallShot_->saveScreenshot(o_.hallScreenshot);
}

std::optional<int> WindowSession::start() {
    engine::Engine& eng = root_.engine();
    if (o_.script.empty()) {
        const std::string sceneName = o_.scene.empty() ? scenes::startSceneName() : o_.scene;
        if (!eng.loadSceneNow(sceneName)) return 1;
        return std::nullopt;
    }
    // The script drives the frames (rendered on the way); a screenshot
    // due later than its end is waited for after it.
    std::ifstream in(o_.script);
    if (o_.script != "-" && !in) {
        std::cerr << "tombola: cannot read the script " << o_.script << "\n";
        return 2;
    }
    engine::ScriptProbes probes = makeProbes(eng);
    probes.resize = [this, &eng](const engine::ScreenMetrics& m) {
        window_.resize(m.width, m.height);
        eng.setScreen(window_.metrics());
    };
    engine::ScenarioRunner runner(eng, o_.frameDt, probes);
    scriptResult_ = o_.script == "-" ? runner.run(std::cin, "stdin") : runner.run(in, o_.script);
    if (!shotRun_) return scriptResult_;
    if (shot_.after == kNever) shot_.after = shot_.gameTime;
    return std::nullopt;
}

int WindowSession::run() {
    if (const std::optional<int> ended = start()) return *ended;
    if (shotRun_) {
        // A screenshot steps by --frame-dt as fast as it can.
        engine::Engine& eng = root_.engine();
        while (!eng.quitRequested() && !shot_.taken) eng.frame(o_.frameDt);
        return shot_.ok ? scriptResult_ : 1;
    }
    return runLoop();
}

int WindowSession::runLoop() {
    // Fixed ticks, drawn on demand: while something changes, the ticks due
    // and one frame a refresh of the screen; once nothing does, no ticks and
    // no frames until an event or the next thing due.
    engine::Engine& eng = root_.engine();
    IdleWatch idle(eng);
    constexpr int kFramesWhileUndrawn = 2;
    FramePacer pacer(window_.refreshRate());
    auto last = Clock::now();
    while (!eng.quitRequested()) {
        const auto frameStart = Clock::now();
        const double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        tookInput_ = false;
        const int ticks = stepper_.advance(eng, dt, [this] { drawAndShow(); });
        if (ticks > 0) idle.frameDone(tookInput_, pictureChanged_);
        if (!idle.idle()) {
            // A frame whose changes were all too small to draw (a slow turn
            // between two pixels, a heap settling by fractions of one) lets
            // the next come a refresh later, its ticks run all the same; an
            // event ends the wait at once.
            if (ticks > 0 && !lastDrew_ && !tookInput_ && pictureChanged_)
                pacer.waitForEventOrFrames(frameStart, kFramesWhileUndrawn);
            else
                pacer.waitForNextFrame(frameStart);
            continue;
        }
        frames_.resting();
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
            holdInput_ = catchingUp_ = true;
            for (int i = 0; i < owed && !eng.quitRequested(); ++i) eng.frame(FrameStepper::kTick);
            holdInput_ = catchingUp_ = false;
            // What the due time brought, drawn now.
            if (draw()) show();
            hallWindow_.update();
            idle.frameDone(false, pictureChanged_);
        }
    }
    return 0;
}

}  // namespace tombola::app
