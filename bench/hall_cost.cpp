// What the hall display costs the caller's window: the game scene with the
// 75 balls of a hall game turning, drawn at 1280x720 (under Xvfb: Mesa's
// software GL), measured in one run in blocks that take turns: without the
// hall; with the hall window open and following the game as the app does (it
// draws when what it shows changes), first without its drum, then with the
// drum turning above its board (drawn again whenever the drum moved: every
// frame of a turn); and with the hall drawn again on every frame without the
// drum (a call on every frame). Reports the median and 99th percentile of
// whole frames of each, and their ratio to the frame without the hall.
//
//   xvfb-run -a -s "-screen 0 3300x1080x24" hall_cost [--frames N] [--size WxH] [--hall-size WxH]
//   [--no-record]

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/hall_window.hpp"
#include "command_line.hpp"
#include "hall/hall_drum_setting.hpp"
#include "hall/hall_source.hpp"
#include "results_file.hpp"
#include "statistics.hpp"
#include "windowed_game.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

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
        std::fprintf(stderr, "hall_cost: sizes are WxH, as 1280x720\n%s\n",
                     cli.usage(argv[0]).c_str());
        return 2;
    }

    // 75 balls: the largest set whose board leaves room for the drum on a
    // 16:9 hall display.
    auto game = bench::WindowedGame::open({width, height, -1, 75});
    if (!game) return 1;
    const int samples = game->samples();
    hall::HallSource source(game->engine());
    app::HallWindow hallWindow(game->window(), source, samples, hallW, hallH);
    hallWindow.showDrumFrom(game->engine(), game->renderer().pictures());
    enum class Mode { Without, Following, WithDrum, EveryFrame };
    constexpr int kModes = 4;
    Mode mode = Mode::Without;
    game->setAfterDraw([&] {
        if (mode == Mode::EveryFrame) hallWindow.invalidate();
        hallWindow.update();
    });
    game->setEventHandler([&](const SDL_Event& ev) { hallWindow.handle(ev); });
    game->startTurning();

    // Blocks of 60 frames in turn, so that a slower stretch of the machine
    // falls on all alike.
    std::vector<double> times[kModes];
    const int block = 60;
    uint64_t drawn[kModes] = {};
    bool drumShown = false;
    for (int done = 0; done < frames; done += block) {
        for (Mode m : {Mode::Without, Mode::Following, Mode::WithDrum, Mode::EveryFrame}) {
            mode = m;
            hall::setDrumShown(game->store(), m == Mode::WithDrum);
            if (m == Mode::Without)
                hallWindow.closeWindow();
            else if (!hallWindow.isOpen())
                hallWindow.openWindow();
            const uint64_t drawnAtStart = hallWindow.framesDrawn();
            for (int i = 0; i < block; ++i) {
                auto t = Clock::now();
                game->frame();
                times[static_cast<int>(m)].push_back(msSince(t));
            }
            if (m == Mode::WithDrum) drumShown = drumShown || hallWindow.drumShown();
            drawn[static_cast<int>(m)] += hallWindow.framesDrawn() - drawnAtStart;
        }
    }
    hallWindow.closeWindow();
    if (!drumShown)
        std::fprintf(stderr, "hall_cost: the hall at %dx%d left its drum out\n", hallW, hallH);
    auto median = [&](Mode m) { return bench::quantile(times[static_cast<int>(m)], 0.5); };
    auto p99 = [&](Mode m) { return bench::quantile(times[static_cast<int>(m)], 0.99); };
    const double base = median(Mode::Without), follow = median(Mode::Following),
                 drum = median(Mode::WithDrum), every = median(Mode::EveryFrame);
    const int per = static_cast<int>(times[0].size());
    std::printf("hall_cost: game %dx%d, hall %dx%d, 75 balls, %d frames each, %d samples\n", width,
                height, hallW, hallH, per, samples);
    std::printf("  GL: %s\n", game->window().glVersion().c_str());
    std::printf("  without the hall:          median %.2f ms, p99 %.2f ms\n", base,
                p99(Mode::Without));
    std::printf(
        "  hall open, following:      median %.2f ms, p99 %.2f ms (x%.2f; the hall drew %llu of %d "
        "frames)\n",
        follow, p99(Mode::Following), follow / base, static_cast<unsigned long long>(drawn[1]),
        per);
    std::printf(
        "  hall open with its drum:   median %.2f ms, p99 %.2f ms (x%.2f; the hall drew %llu of %d "
        "frames%s)\n",
        drum, p99(Mode::WithDrum), drum / base, static_cast<unsigned long long>(drawn[2]), per,
        drumShown ? "" : "; NO DRUM SHOWN");
    std::printf("  hall drawn every frame:    median %.2f ms, p99 %.2f ms (x%.2f)\n", every,
                p99(Mode::EveryFrame), every / base);
    if (record) {
        char figures[600];
        std::snprintf(figures, sizeof figures,
                      "game %dx%d, hall %dx%d, 75 balls, %d samples, %s | frame median without the "
                      "hall %.2f ms "
                      "(p99 %.2f), hall open %.2f ms (x%.2f, p99 %.2f), hall open with its drum "
                      "turning %.2f ms "
                      "(x%.2f, p99 %.2f)%s, hall drawn every frame %.2f ms (x%.2f) (target: hall "
                      "open median <= "
                      "16.7 ms)",
                      width, height, hallW, hallH, samples, game->window().glVersion().c_str(),
                      base, p99(Mode::Without), follow, follow / base, p99(Mode::Following), drum,
                      drum / base, p99(Mode::WithDrum), drumShown ? "" : " (no drum shown)", every,
                      every / base);
        bench::ResultsFile::append("hall_cost", figures);
    }
    return follow <= 16.7 ? 0 : 1;
}
