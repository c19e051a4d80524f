// Frame-time benchmark of the windowed game: the game scene with a hundred
// balls turning in the drum, drawn at 1280x720 (under Xvfb: Mesa's software
// GL). Reports start-up to the first frame (and where it went), the median
// and 99th percentile of whole frames (physics, game, drawing, swap) and of
// the drawing alone, and the peak memory.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" render_frame [--frames N] [--size WxH] [--samples N]
//   [--no-record]

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.hpp"
#include "results_file.hpp"
#include "statistics.hpp"
#include "windowed_game.hpp"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kStart = Clock::now();

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tombola;
    // Samples as the app takes them unless asked: 4 on a GPU, none on a
    // software renderer, where they would cost more than half the frame.
    int frames = 600, width = 1280, height = 720, samples = -1;
    bool record = true;
    std::string size = "1280x720";
    bench::CommandLine cli("render_frame");
    cli.option("--frames", "N", frames);
    cli.option("--size", "WxH", size);
    cli.option("--samples", "N", samples, -1, 16);
    cli.flag("--no-record", record, false);
    if (!cli.parse(argc, argv)) return 2;
    char rest = 0;
    if (std::sscanf(size.c_str(), "%dx%d%c", &width, &height, &rest) != 2 || width <= 0 ||
        height <= 0) {
        std::fprintf(stderr, "render_frame: --size wants WxH, as 1280x720, not '%s'\n%s\n",
                     size.c_str(), cli.usage(argv[0]).c_str());
        return 2;
    }

    // A hundred balls: a keypad range of 1 to 100.
    auto game = bench::WindowedGame::open({width, height, samples, 100});
    if (!game) return 1;
    render::Window* window = &game->window();
    render::Renderer* renderer = &game->renderer();
    engine::Engine& eng = game->engine();
    const double windowMs = game->startUp().windowMs, rendererMs = game->startUp().rendererMs;
    const double sceneMs = game->startUp().sceneMs, glMb = game->startUp().glMb;
    auto frame = [&] { game->frame(); };
    using bench::residentMb;
    auto t = Clock::now();
    frame();
    const double firstFrameMs = msSince(t);
    const double firstDrawMs = game->lastDrawMs();
    const double firstFrameMb = residentMb();
    const double startupMs = msSince(kStart);

    // Fill the drum and set it turning, then measure while it turns.
    game->startTurning();
    std::vector<double> whole, drawing;
    int drawn = 0, turned = 0;
    for (int i = 0; i < frames; ++i) {
        auto f = Clock::now();
        frame();
        whole.push_back(msSince(f));
        drawing.push_back(game->lastDrawMs());
        drawn += game->lastDrew() ? 1 : 0;
        turned += game->turning() ? 1 : 0;
    }
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    int balls = eng.scene()->countTag("bola");

    // The same turning drum at three window sizes in this one run: process
    // CPU (every thread, the rasteriser's too) per frame, and frames a second.
    struct AtSize {
        int w, h;
        double cpuMs = 0, fps = 0;
    };
    std::vector<AtSize> sizes = {{1280, 720}, {1920, 1080}, {3840, 2160}};
    auto cpuSeconds = [] {
        struct rusage r {};
        getrusage(RUSAGE_SELF, &r);
        return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
               static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    };
    // The drum turning throughout: each size in a turn of its own.
    for (AtSize& s : sizes) {
        game->turnAgain();
        SDL_SetWindowSize(window->handle(), s.w, s.h);
        for (int i = 0; i < 20; ++i) frame();
        const int n = 90;
        int drawnHere = 0, turnedHere = 0;
        const double c0 = cpuSeconds();
        const auto t0 = Clock::now();
        for (int i = 0; i < n; ++i) {
            frame();
            drawnHere += game->lastDrew() ? 1 : 0;
            turnedHere += game->turning() ? 1 : 0;
        }
        s.cpuMs = (cpuSeconds() - c0) * 1000.0 / n;
        s.fps = n / (msSince(t0) / 1000.0);
        int dw = 0, dh = 0;
        window->drawableSize(dw, dh);
        std::printf(
            "  at %dx%d (drawn %dx%d, 3D view %dx%d%s): %.1f ms CPU a frame, %.1f frames/s, %d of "
            "%d frames drawn, %d turning\n",
            s.w, s.h, dw, dh, renderer->viewWidth(), renderer->viewHeight(),
            renderer->drawsOnWindow() ? ", on the window" : "", s.cpuMs, s.fps, drawnHere, n,
            turnedHere);
    }
    const double ratio1080 = sizes[1].cpuMs / sizes[0].cpuMs;
    std::printf(
        "  CPU a frame at 1920x1080 / 1280x720: %.2f (target <= 1.3); 3840x2160 at %.1f frames/s "
        "(target >= 30)\n",
        ratio1080, sizes[2].fps);

    std::printf(
        "render_frame: %dx%d, %d balls in the drum (tag \"bola\", with its two fittings), %d "
        "frames, %d samples\n",
        width, height, balls, frames, renderer->stats().samples);
    std::printf("  GL: %s\n", window->glVersion().c_str());
    std::printf(
        "  start-up to first frame: %.0f ms (window %.0f, renderer %.0f, scene %.0f, first frame "
        "%.0f of which "
        "drawing %.0f)\n",
        startupMs, windowMs, rendererMs, sceneMs, firstFrameMs, firstDrawMs);
    std::printf("  whole frame: median %.2f ms, p99 %.2f ms (%d of %d drawn, %d turning)\n",
                bench::quantile(whole, 0.5), bench::quantile(whole, 0.99), drawn, frames, turned);
    std::printf(
        "  drawing:     median %.2f ms, p99 %.2f ms (draw calls %d, instances %d, culled %d)\n",
        bench::quantile(drawing, 0.5), bench::quantile(drawing, 0.99), renderer->stats().drawCalls,
        renderer->stats().instances, renderer->stats().culled);
    std::printf(
        "  peak memory: %.1f MB (resident with the window and GL up %.1f, after the first frame "
        "%.1f, at the end %.1f)\n",
        static_cast<double>(ru.ru_maxrss) / 1024.0, glMb, firstFrameMb, residentMb());
    const double median = bench::quantile(whole, 0.5);
    const double peakMb = static_cast<double>(ru.ru_maxrss) / 1024.0;
    if (record) {
        char figures[700];
        std::snprintf(
            figures, sizeof figures,
            "%dx%d, %d samples, %s | frame median %.2f ms p99 %.2f ms (target median <= 16.7 ms) | "
            "first frame %.0f ms (target <= 500 ms) | peak memory %.0f MB (target <= 200 MB) | "
            "CPU a frame 1280x720 %.1f ms, 1920x1080 %.1f ms (%.2fx, target <= 1.3x), 3840x2160 "
            "%.1f ms, "
            "%.1f frames/s (target >= 30)",
            width, height, renderer->stats().samples, window->glVersion().c_str(), median,
            bench::quantile(whole, 0.99), startupMs, peakMb, sizes[0].cpuMs, sizes[1].cpuMs,
            ratio1080, sizes[2].cpuMs, sizes[2].fps);
        bench::ResultsFile::append("render_frame", figures);
    }
    return median <= 16.7 && startupMs <= 500 && peakMb <= 200 ? 0 : 1;
}
