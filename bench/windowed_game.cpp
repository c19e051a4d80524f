#include "windowed_game.hpp"

#include <chrono>
#include <cstdio>

#include "core/keys.hpp"
#include "drum/bombo.hpp"
#include "render/gl.hpp"

namespace tombola::bench {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

}  // namespace

double residentMb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    int got = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return got == 2 ? static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0) : 0;
}

WindowedGame::~WindowedGame() {
    // The game goes before the renderer and window that drew it.
    root_.reset();
}

std::unique_ptr<WindowedGame> WindowedGame::open(const Options& o) {
    std::unique_ptr<WindowedGame> g(new WindowedGame());
    auto t = Clock::now();
    render::WindowConfig cfg;
    cfg.width = o.width;
    cfg.height = o.height;
    cfg.vsync = false;
    std::string why;
    g->window_ = render::Window::open(cfg, &why);
    if (!g->window_) {
        std::fprintf(stderr, "no window: %s\n", why.c_str());
        return nullptr;
    }
    g->startUp_.windowMs = msSince(t);
    t = Clock::now();
    // Samples as the app takes them unless asked: 4 on a GPU, none on a
    // software renderer, where they would cost more than half the frame.
    g->samples_ = o.samples >= 0 ? o.samples : (g->window_->softwareRenderer() ? 0 : 4);
    g->renderer_ = render::Renderer::create(g->samples_);
    if (!g->renderer_) {
        std::fprintf(stderr, "no renderer\n");
        return nullptr;
    }
    // As the app draws: the 3D view within a software renderer's pixel ration,
    // the frame put together on the window itself.
    if (g->window_->softwareRenderer()) {
        g->renderer_->setViewPixelBudget(render::Renderer::kSoftwareViewPixels);
        g->renderer_->setDrawOnWindow(true);
    }
    g->startUp_.rendererMs = msSince(t);
    g->startUp_.glMb = residentMb();

    t = Clock::now();
    // The game as the app assembles it, drawn: the store in memory, the null
    // sound device. Clips are synthesised as they are first called, as these
    // benchmarks have always measured: the app's fixed set is made before its
    // first frame (a few hundred milliseconds) and would count in start-up.
    app::GameRoot::Setup setup = app::GameRoot::Setup::forTest(42);
    setup.visuals = true;
    setup.services.fixedVoices = false;
    g->root_ = std::make_unique<app::GameRoot>(std::move(setup));
    engine::SettingsStore& store = g->root_->store();
    store.setInt(keys::SaveNumeroBolas, 0);
    store.setInt(keys::SaveBolaSelecMin, 1);
    store.setInt(keys::SaveBolaSelec, o.highest);
    store.setInt(keys::numeroVueltas, 50);
    engine::Engine& eng = g->root_->engine();
    eng.loadSceneNow("juego");
    g->startUp_.sceneMs = msSince(t);

    WindowedGame* self = g.get();
    eng.setRenderHook([self](engine::Engine& e) {
        auto d = Clock::now();
        int dw = 0, dh = 0;
        self->window_->drawableSize(dw, dh);
        // As the app shows a frame: only one drawn, and on a software
        // renderer the window's back buffer watched across the swap (and
        // only the changed box copied to the screen where it keeps it).
        self->drew_ = self->renderer_->render(e.scene(), dw, dh);
        if (self->drew_) {
            const bool software = self->window_->softwareRenderer();
            const auto part = self->renderer_->present();
            if (!(software && part && self->window_->showPart(part->x, part->y, part->w, part->h)))
                self->window_->swap();
            if (software) self->renderer_->afterSwap();
        }
        if (self->afterDraw_) self->afterDraw_();
        glFinish();  // count the drawing in this frame, not the next
        self->drawMs_ = msSince(d);
    });
    return g;
}

void WindowedGame::frame() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
        if (onEvent_) onEvent_(ev);
    root_->engine().frame(1.0 / 60.0);
}

void WindowedGame::startTurning() {
    for (int i = 0; i < 7 * 60; ++i) frame();
    if (auto* bombo = root_->engine().scene()->findComponent<Bombo>()) bombo->ActivarBombo();
    for (int i = 0; i < 60; ++i) frame();
}

bool WindowedGame::turning() {
    auto* bombo = root_->engine().scene()->findComponent<Bombo>();
    return bombo && bombo->turning();
}

void WindowedGame::turnAgain() {
    auto* bombo = root_->engine().scene()->findComponent<Bombo>();
    if (!bombo) return;
    // The drum takes a new turn once the ball of the last is called.
    for (int i = 0; i < 60 * 60 && (bombo->turning() || !bombo->active()); ++i) frame();
    bombo->ActivarBombo();
    for (int i = 0; i < 60; ++i) frame();
}

}  // namespace tombola::bench
