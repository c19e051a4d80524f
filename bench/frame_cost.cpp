// Frame cost: the game scene headless with 100 balls turning. Each measured
// frame is one whole Engine::frame (physics, its events, every component,
// sequences, animators); between them, the same physics world is stepped
// alone (the drum moved on by its animator first, untimed), so both figures
// come from the same bodies in the same poses in the same run.
//
//   frame_cost [--frames N] [--no-record]

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "auto_game.hpp"
#include "command_line.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/bodies/scene_physics.hpp"
#include "game/toque.hpp"
#include "headless_game.hpp"
#include "results_file.hpp"
#include "statistics.hpp"

using namespace tombola;
using Clock = std::chrono::steady_clock;

namespace {
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

int main(int argc, char** argv) {
    int pairs = 3000;
    bool record = true;
    bench::CommandLine cli("frame_cost");
    cli.option("--frames", "N", pairs, 100);
    cli.flag("--no-record", record, false);
    if (!cli.parse(argc, argv)) return 2;
    bench::HeadlessGame game(5);
    // One physics step a frame: drum speed 1 on 1/60 s frames.
    bench::storeChoice(game, {.balls = 100, .drumSpeed = 1.0f});
    game.load("juego");
    auto* bombo = game.component<Bombo>();
    auto* toque = game.component<Toque>();
    auto* physics = game.scene().system<engine::ScenePhysics>();
    if (!bombo || !toque || !physics || !bombo->lasBolas) return 1;
    if (!game.runUntil([&] { return bombo->aniBtnCanvas->getInteger("botones") >= 1; }, 30))
        return 1;
    const size_t balls = bombo->lasBolas->childCount();
    bombo->ActivarBombo();
    toque->numeroVuelta = 1 << 30;  // keep it turning
    game.simulate(3.0);             // up to speed, paddles in

    std::vector<double> frameMs, bareMs;
    engine::Scene& s = game.scene();
    const double dt = game.frameDt() * game.engine().timeScale();
    for (int i = 0; i < pairs; ++i) {
        auto t0 = Clock::now();
        game.frame();
        auto t1 = Clock::now();
        if (physics->lastSteps() == 1) frameMs.push_back(ms(t1 - t0));
        // The drum turns on, the world learns of it; only the step is timed.
        s.runAnimators(dt);
        physics->sync();
        auto t2 = Clock::now();
        int steps = physics->world().step(dt);
        auto t3 = Clock::now();
        if (steps == 1) bareMs.push_back(ms(t3 - t2));
    }
    const bool turning = bombo->aniBombo && bombo->aniBombo->getBool("bombo");
    const double fMed = bench::quantile(frameMs, 0.5), fP99 = bench::quantile(frameMs, 0.99);
    const double bMed = bench::quantile(bareMs, 0.5), bP99 = bench::quantile(bareMs, 0.99);
    const double ratio = bMed > 0 ? fMed / bMed : 0;
    std::printf(
        "frame cost, %zu balls turning (%s), %zu frames and %zu bare steps of one physics step "
        "each\n",
        balls, turning ? "still turning" : "STOPPED", frameMs.size(), bareMs.size());
    std::printf("  whole frame: median %.3f ms, p99 %.3f ms\n", fMed, fP99);
    std::printf("  bare Bullet: median %.3f ms, p99 %.3f ms\n", bMed, bP99);
    std::printf("  ratio frame / bare (medians) %.3f (target <= 1.25), p99 ratio %.3f\n", ratio,
                bP99 > 0 ? fP99 / bP99 : 0);
    if (record) {
        char buf[300];
        std::snprintf(buf, sizeof buf,
                      "%zu balls turning | frame median %.3f ms p99 %.3f ms | bare step median "
                      "%.3f ms p99 %.3f ms | "
                      "ratio %.3f (target <= 1.25)",
                      balls, fMed, fP99, bMed, bP99, ratio);
        bench::ResultsFile::append("frame_cost", buf);
    }
    return turning ? 0 : 1;
}
