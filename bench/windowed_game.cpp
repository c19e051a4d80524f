#include "windowed_game.hpp"

#include <chrono>
#include <cstdio>

#include "core/keys.hpp"
#include "drum/bombo.hpp"
#include "render/gl.hpp"
#include "scenes/scene_registry.hpp"
#include "scenes/scene_visuals.hpp"

namespace tombola::bench {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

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
    // The scene goes before the sound and voices it plays through.
    engine_.reset();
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
    // As the app draws: the 3D view within a software renderer's pixel ration.
    if (g->window_->softwareRenderer()) g->renderer_->setViewPixelBudget(render::Renderer::kSoftwareViewPixels);
    g->startUp_.rendererMs = msSince(t);
    g->startUp_.glMb = residentMb();

    t = Clock::now();
    g->store_ = engine::SettingsStore::open_in_memory([](std::string_view) {});
    g->store_->setInt(keys::SaveNumeroBolas, 0);
    g->store_->setInt(keys::SaveBolaSelecMin, 1);
    g->store_->setInt(keys::SaveBolaSelec, o.highest);
    g->store_->setInt(keys::numeroVueltas, 50);
    g->voices_ = std::make_unique<engine::VoiceBank>(
        engine::VoiceBank::Options{std::filesystem::path(), [](const std::string&) {}});
    g->engine_ = std::make_unique<engine::Engine>(*g->store_, 42);
    engine::Engine& eng = *g->engine_;
    eng.setAudio(&g->audio_);
    eng.setVoices(g->voices_.get());
    eng.onSceneLoaded([](engine::Engine& e) { scenes::addVisuals(*e.scene()); });
    scenes::registerScenes(eng);
    eng.loadSceneNow("juego");
    g->startUp_.sceneMs = msSince(t);

    WindowedGame* self = g.get();
    eng.setRenderHook([self](engine::Engine& e) {
        auto d = Clock::now();
        int dw = 0, dh = 0;
        self->window_->drawableSize(dw, dh);
        self->renderer_->render(e.scene(), dw, dh);
        self->renderer_->present();
        self->window_->swap();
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
    engine_->frame(1.0 / 60.0);
}

void WindowedGame::startTurning() {
    for (int i = 0; i < 7 * 60; ++i) frame();
    if (auto* bombo = engine_->scene()->findComponent<Bombo>()) bombo->ActivarBombo();
    for (int i = 0; i < 60; ++i) frame();
}

}  // namespace tombola::bench
