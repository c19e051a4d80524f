// What the hall display costs the caller's window: the game scene with a
// hundred balls turning, drawn at 1280x720 (under Xvfb: Mesa's software GL),
// measured in one run in blocks that take turns: without the hall, with the
// hall window open and following the game as the app does (it draws when
// what it shows changes), and with the hall drawn again on every frame (the
// worst case: a call on every frame). Reports the median and 99th percentile
// of whole frames of each, and their ratio to the frame without the hall.
//
//   xvfb-run -a -s "-screen 0 3300x1080x24" hall_cost [--frames N] [--size WxH] [--hall-size WxH] [--no-record]

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/hall_window.hpp"
#include "command_line.hpp"
#include "drawn_game.hpp"
#include "core/keys.hpp"
#include "drum/bombo.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "hall/hall_source.hpp"
#include "render/gl.hpp"
#include "render/renderer.hpp"
#include "render/window.hpp"
#include "results_file.hpp"
#include "statistics.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

bool parseSize(const std::string& s, int& w, int& h) {
    char rest = 0;
    return std::sscanf(s.c_str(), "%dx%d%c", &w, &h, &rest) == 2 && w > 0 && h > 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tombola;
    int frames = 600, width = 1280, height = 720, hallW = 1920, hallH = 1080;
    bool record = true;
    std::string size = "1280x720", hallSize = "1920x1080";
    bench::CommandLine cli("hall_cost");
    cli.option("--frames", "N", frames);
    cli.option("--size", "WxH", size);
    cli.option("--hall-size", "WxH", hallSize);
    cli.flag("--no-record", record, false);
    if (!cli.parse(argc, argv)) return 2;
    if (!parseSize(size, width, height) || !parseSize(hallSize, hallW, hallH)) {
        std::fprintf(stderr, "hall_cost: sizes are WxH, as 1280x720\n%s\n", cli.usage(argv[0]).c_str());
        return 2;
    }

    render::WindowConfig cfg;
    cfg.width = width;
    cfg.height = height;
    cfg.vsync = false;
    auto window = render::Window::open(cfg);
    if (!window) return 1;
    const int samples = window->softwareRenderer() ? 0 : 4;
    auto renderer = render::Renderer::create(samples);
    if (!renderer) return 1;

    auto game = bench::drawnHundredBallGame();
    engine::Engine& eng = game->engine();

    hall::HallSource source(eng);
    app::HallWindow hallWindow(*window, source, samples, hallW, hallH);
    enum class Mode { Without, Following, EveryFrame } mode = Mode::Without;
    eng.setRenderHook([&](engine::Engine& e) {
        int dw = 0, dh = 0;
        window->drawableSize(dw, dh);
        renderer->render(e.scene(), dw, dh);
        renderer->present();
        window->swap();
        if (mode == Mode::EveryFrame) hallWindow.invalidate();
        hallWindow.update();
        glFinish();
    });
    SDL_Event ev;
    auto frame = [&] {
        while (SDL_PollEvent(&ev)) hallWindow.handle(ev);
        eng.frame(1.0 / 60.0);
    };
    for (int i = 0; i < 7 * 60; ++i) frame();
    if (auto* bombo = eng.scene()->findComponent<Bombo>()) bombo->ActivarBombo();
    for (int i = 0; i < 60; ++i) frame();

    // Blocks of 60 frames in turn, so that a slower stretch of the machine
    // falls on all three alike.
    std::vector<double> times[3];
    const int block = 60;
    uint64_t drawnFollowing = 0;
    for (int done = 0; done < frames; done += block) {
        for (Mode m : {Mode::Without, Mode::Following, Mode::EveryFrame}) {
            mode = m;
            if (m == Mode::Without) hallWindow.closeWindow();
            else if (!hallWindow.isOpen()) hallWindow.openWindow();
            const uint64_t drawnAtStart = hallWindow.framesDrawn();
            for (int i = 0; i < block; ++i) {
                auto t = Clock::now();
                frame();
                times[static_cast<int>(m)].push_back(msSince(t));
            }
            // Each block opens the window afresh, which draws it once.
            if (m == Mode::Following) drawnFollowing += hallWindow.framesDrawn() - drawnAtStart;
        }
    }
    hallWindow.closeWindow();
    const double base = bench::quantile(times[0], 0.5);
    const double follow = bench::quantile(times[1], 0.5), every = bench::quantile(times[2], 0.5);
    std::printf("hall_cost: game %dx%d, hall %dx%d, %d frames each, %d samples\n", width, height, hallW, hallH,
                static_cast<int>(times[0].size()), samples);
    std::printf("  GL: %s\n", window->glVersion().c_str());
    std::printf("  without the hall:        median %.2f ms, p99 %.2f ms\n", base, bench::quantile(times[0], 0.99));
    std::printf("  hall open, following:    median %.2f ms, p99 %.2f ms (x%.2f; the hall drew %llu frames)\n", follow,
                bench::quantile(times[1], 0.99), follow / base, static_cast<unsigned long long>(drawnFollowing));
    std::printf("  hall drawn every frame:  median %.2f ms, p99 %.2f ms (x%.2f)\n", every,
                bench::quantile(times[2], 0.99), every / base);
    if (record) {
        char figures[400];
        std::snprintf(figures, sizeof figures,
                      "game %dx%d, hall %dx%d, %d samples, %s | frame median without the hall %.2f ms, hall open %.2f ms "
                      "(x%.2f), hall drawn every frame %.2f ms (x%.2f) (target: hall open median <= 16.7 ms)",
                      width, height, hallW, hallH, samples, window->glVersion().c_str(), base, follow, follow / base,
                      every, every / base);
        bench::ResultsFile::append("hall_cost", figures);
    }
    return follow <= 16.7 ? 0 : 1;
}
