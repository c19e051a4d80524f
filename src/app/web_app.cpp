#include "app/web_app.hpp"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/app_runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/screen_fit.hpp"
#include "engine/script/script_expr.hpp"
#include "engine/script/script_line.hpp"
#include "engine/ui/widget.hpp"
#include "hall/hall_codec.hpp"
#include "record/record_format.hpp"
#include "scenes/scene_registry.hpp"

namespace tombola::app {

namespace {

// Whether the canvas's WebGL is drawn by a software rasteriser: the
// browser names its renderer where it tells it (SwiftShader, llvmpipe).
bool softwareWebGl() {
    // clang-format off
    return EM_ASM_INT({
               var gl = Module.canvas && Module.canvas.getContext("webgl2");
               if (!gl) return 0;
               var info = gl.getExtension("WEBGL_debug_renderer_info");
               var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || "");
               return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
           }) != 0;
    // clang-format on
}

}  // namespace

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kCanvas = "#canvas";

}  // namespace

std::unique_ptr<WebApp> WebApp::start(const CliOptions& o) {
    std::unique_ptr<WebApp> app(new WebApp());
    app->started_ = Clock::now();
    app->options_ = o;
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    render::WindowConfig cfg;
    cfg.width = std::max(64, static_cast<int>(cssW));
    cfg.height = std::max(64, static_cast<int>(cssH));
    app->window_ = render::Window::open(cfg);
    if (!app->window_) return nullptr;
    // As on the desktop, a software renderer (a browser drawing WebGL on
    // the processor, its GPU blocked or missing) draws without
    // multisampling and the 3D view of a large canvas smaller.
    const bool software = softwareWebGl();
    app->renderer_ = render::Renderer::create(software ? 0 : 4);
    if (!app->renderer_) return nullptr;
    if (software) app->renderer_->setViewPixelBudget(render::Renderer::kSoftwareViewPixels);
    engine::Log::info("window: " + app->window_->glVersion() +
                      (software ? ", drawn by software" : ""));

    app->root_ = std::make_unique<GameRoot>(GameRoot::Setup::forApp(o, GameRoot::Mode::Web));
    engine::Engine& eng = app->root_->engine();
    app->router_ = std::make_unique<engine::InputRouter>(eng);
    app->input_ = std::make_unique<engine::SdlInput>(*app->router_);
    app->probes_ = makeProbes(eng);

    WebApp* self = app.get();
    eng.setInputHook([self](engine::Engine&) {
        // A frame that only brings the clock up to date after a rest leaves
        // the events for the frame after it.
        if (self->holdInput_) return;
        int ww = 0, wh = 0;
        self->window_->size(ww, wh);
        SDL_Event ev;
        // Quit and full-screen keys mean nothing in a tab: the browser owns both.
        while (SDL_PollEvent(&ev)) {
            self->tookInput_ = true;
            if (self->input_->handle(ev, ww, wh) == engine::SdlInput::Signal::ToggleHall)
                self->hallLink_.toggle();
        }
        self->fitCanvas();
    });
    app->hall_ = std::make_unique<hall::HallSource>(eng);
    eng.setHallSwitch(&app->hallLink_);
    eng.setRenderHook([self](engine::Engine& e) {
        // The hall window gets what changed on the tick it changed.
        const hall::HallState& state = self->hall_->refresh();
        if (self->hall_->version() != self->hallSent_) {
            self->hallSent_ = self->hall_->version();
            WebHallLink::publish(hall::encodeHallState(state));
        }
        // Of the ticks a frame runs, only the latest is drawn.
        if (self->stepper_.drawing() && !self->catchingUp_) self->draw(e);
    });

    app->fitCanvas();
    eng.setScreen(app->metrics());
    const std::string sceneName = o.scene.empty() ? scenes::startSceneName() : o.scene;
    if (!eng.loadSceneNow(sceneName)) return nullptr;
    app->idle_ = std::make_unique<IdleWatch>(eng);
    app->last_ = Clock::now();
    return app;
}

void WebApp::draw(engine::Engine& e) {
    int dw = 0, dh = 0;
    emscripten_get_canvas_element_size(kCanvas, &dw, &dh);
    const bool drew = renderer_->render(e.scene(), dw, dh);
    pictureChanged_ = renderer_->sceneChanged() || renderer_->wantsAnotherFrame();
    lastDrew_ = drew;
    // A canvas not drawn on keeps showing its last frame.
    if (!drew) return;
    renderer_->present();
    window_->swap();
    if (framesDrawn_++ == 0) {
        firstFrameMs_ = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
        engine::Log::info("first frame after " + std::to_string(static_cast<int>(firstFrameMs_)) +
                          " ms");
    }
}

void WebApp::fitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    if (cssW < 1 || cssH < 1) return;
    double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
    ratio = std::min(ratio, std::sqrt(kMaxPixels / (cssW * cssH)));
    const int wantW = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int wantH = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    int haveW = 0, haveH = 0;
    emscripten_get_canvas_element_size(kCanvas, &haveW, &haveH);
    if (haveW != wantW || haveH != wantH) emscripten_set_canvas_element_size(kCanvas, wantW, wantH);
    // Touches are placed in window units; keep them the canvas's CSS size.
    int ww = 0, wh = 0;
    window_->size(ww, wh);
    const int cw = static_cast<int>(std::lround(cssW)), ch = static_cast<int>(std::lround(cssH));
    if (ww != cw || wh != ch) {
        SDL_SetWindowSize(window_->handle(), cw, ch);
        // SDL sizes the canvas with the full pixel density; put the cap back.
        emscripten_set_canvas_element_size(kCanvas, wantW, wantH);
        // clang-format off
        EM_ASM({ Module.canvas.style.width = ""; Module.canvas.style.height = ""; });
        // clang-format on
    }
}

engine::ScreenMetrics WebApp::metrics() const {
    engine::ScreenMetrics m;
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    int dw = 0, dh = 0;
    emscripten_get_canvas_element_size(kCanvas, &dw, &dh);
    if (cssW < 1 || cssH < 1 || dw < 1) return engine().screen();
    m.width = static_cast<float>(cssW);
    m.height = static_cast<float>(cssH);
    m.pixelRatio = static_cast<float>(dw / cssW);
    // The page's safe-area insets (notch, rounded corners, home bar), CSS px.
    // clang-format off
    m.safe.left = static_cast<float>(EM_ASM_DOUBLE({ return Module.tombolaInset ? Module.tombolaInset("left") : 0; }));
    m.safe.top = static_cast<float>(EM_ASM_DOUBLE({ return Module.tombolaInset ? Module.tombolaInset("top") : 0; }));
    m.safe.right = static_cast<float>(EM_ASM_DOUBLE({ return Module.tombolaInset ? Module.tombolaInset("right") : 0; }));
    m.safe.bottom =
        static_cast<float>(EM_ASM_DOUBLE({ return Module.tombolaInset ? Module.tombolaInset("bottom") : 0; }));
    // clang-format on
    return m;
}

bool WebApp::frame() {
    if (passNext_) {
        passNext_ = false;
        if (!woken_) return true;
    }
    // A turned phone is laid out on the very frame it is seen.
    fitCanvas();
    engine().setScreen(metrics());
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last_).count();
    if (idle_->idle()) {
        // The ticks of the rest are run now, undrawn and quick (nothing
        // changed in them), before the events that ended it are taken: the
        // game's ticks stay those of its real time.
        const int owed = static_cast<int>(std::floor(dt / FrameStepper::kTick));
        if (owed > 0) {
            last_ = now - std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(dt - owed * FrameStepper::kTick));
            holdInput_ = catchingUp_ = true;
            for (int i = 0; i < owed; ++i) engine().frame(FrameStepper::kTick);
            holdInput_ = catchingUp_ = false;
            draw(engine());
            idle_->frameDone(false, pictureChanged_);
            return woken_ || !idle_->idle();
        }
    }
    last_ = now;
    tookInput_ = false;
    // A tab in the background gets no frames; coming back the stepper runs
    // only a few ticks, so the game does not leap ahead.
    const int ticks = stepper_.advance(engine(), dt, [this] { draw(engine()); });
    framesRun_ += ticks;
    if (ticks > 0) {
        idle_->frameDone(tookInput_, pictureChanged_);
        woken_ = false;
        passNext_ = !lastDrew_ && !tookInput_ && pictureChanged_ && !idle_->idle();
    }
    return woken_ || !idle_->idle();
}

std::string WebApp::evaluate(const std::string& expression) {
    std::string error;
    auto tokens = engine::tokenizeScriptLine(expression, error);
    if (!tokens) return {};
    size_t pos = 0;
    auto expr = engine::parseScriptExpr(*tokens, pos, error);
    if (!expr || pos != tokens->size()) return {};
    engine::ScriptEvaluator eval(engine(), probes_);
    auto v = eval.eval(*expr);
    return v ? v->toString() : std::string();
}

int WebApp::run(const std::string& script) {
    engine::ScenarioRunner runner(engine(), options_.frameDt, probes_);
    std::istringstream in(script);
    return runner.run(in, "page");
}

std::string WebApp::screenRect(const std::string& name) const {
    engine::Object* o = engine().scene() ? engine().scene()->find(name) : nullptr;
    const engine::Widget* w = o ? o->get<engine::Widget>() : nullptr;
    if (!w || !w->drawn() || w->worldSpace) return {};
    int ww = 0, wh = 0;
    window_->size(ww, wh);
    const auto fit = engine::ScreenFit::of(static_cast<float>(ww), static_cast<float>(wh));
    const engine::Rect r = w->screenRect();
    return std::to_string(fit.toWindowX(r.x)) + " " + std::to_string(fit.toWindowY(r.y)) + " " +
           std::to_string(r.w * fit.scale) + " " + std::to_string(r.h * fit.scale);
}

std::string WebApp::newestRecord() const {
    record::GameRecorder* recorder = root_->recorder();
    if (!recorder) return {};
    const auto newest = recorder->journal().list(0, 1);
    if (newest.empty()) return {};
    const auto rec = recorder->journal().load(newest.front().id);
    return rec ? record::RecordFormat::json({*rec}) : std::string();
}

std::string WebApp::sceneName() const {
    return engine().scene() ? engine().scene()->name() : std::string();
}

}  // namespace tombola::app
