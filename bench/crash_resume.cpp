// Crash and resume: the tombola binary plays an automatic 75-ball game
// headless and is killed with SIGKILL at a random moment; the stored game is
// then resumed (and checked: the count, one light per stored ball, none
// twice), played on by the binary and killed again. After the last kill the
// game is resumed once more and played to its end, where every ball must have
// been drawn exactly once. A fixed seed list; the kills come from the seed.
//
//   crash_resume [--seeds N] [--kills K] [--threads N] [--no-record]

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app_process.hpp"
#include "command_line.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "game/toque.hpp"
#include "headless_game.hpp"
#include "parallel_runs.hpp"
#include "results_file.hpp"
#include "saved_draw.hpp"

using namespace tombola;
namespace fs = std::filesystem;

namespace {

constexpr int kBalls = 75;

const char* kFresh =
    "key timeScalaIni = 1\nkey SaveVelocidad = 2.0\nkey SaveNumeroBolas = 1\nkey SaveBolaSelec = 0\n"
    "key SaveBolaSelecMin = 0\nkey SaveContinuar = 0\nload juego\nwait 7\ncall Toque.BotonAutomatico\n"
    "print \"playing\"\nwait 100000\n";
const char* kResume =
    "key SaveContinuar = 1\nload juego\nwait 7\ncall Toque.BotonAutomatico\nprint \"playing\"\nwait 100000\n";

struct SeedResult {
    int kills = 0;
    int ballsAtLastKill = 0;
    std::vector<std::string> faults;
};

std::mutex gPrint;

SeedResult runSeed(int seed, int kills, const fs::path& dir) {
    SeedResult r;
    std::mt19937 rng(static_cast<unsigned>(seed));
    const fs::path store = dir / ("s" + std::to_string(seed) + ".db");
    std::ofstream(dir / "fresh.scn") << kFresh;
    std::ofstream(dir / "resume.scn") << kResume;
    auto fault = [&](const std::string& what) {
        r.faults.push_back("seed " + std::to_string(seed) + ": " + what);
    };
    for (int k = 0; k < kills; ++k) {
        if (k > 0) {
            bench::HeadlessGame check(static_cast<uint64_t>(seed * 100 + k), store);
            const bench::SavedDraw saved = bench::SavedDraw::read(check.store());
            if (std::string f = bench::resumeAndCheck(check, saved); !f.empty())
                fault("after kill " + std::to_string(k) + ": " + f);
        }
        bench::AppProcess app(TOMBOLA_BINARY, dir / (k == 0 ? "fresh.scn" : "resume.scn"), store,
                              static_cast<unsigned long>(seed * 1000 + k));
        if (!app.waitForOutput("playing", 120)) {
            fault("the binary did not start playing: " + app.wait(5).output);
            return r;
        }
        // Anywhere in the next few seconds of play: a write, a frame, a spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 4000)(rng)));
        app.kill(SIGKILL);
        auto e = app.wait(10);
        if (!e.signalled) fault("the binary ended before the kill: " + e.output);
        ++r.kills;
    }
    // The last resume plays to the end.
    bench::HeadlessGame game(static_cast<uint64_t>(seed * 100 + 99), store);
    const bench::SavedDraw saved = bench::SavedDraw::read(game.store());
    r.ballsAtLastKill = saved.counted;
    if (std::string f = bench::resumeAndCheck(game, saved); !f.empty()) {
        fault("after the last kill: " + f);
        return r;
    }
    auto* toque = game.component<Toque>();
    auto* cuenco = game.component<Cuenco>();
    game.simulate(6.0);
    toque->BotonAutomatico();
    std::set<int> drawn = saved.balls;
    int counted = Cuenco::cuentaBolas;
    while (counted < kBalls) {
        if (!game.runUntil([&] { return Cuenco::cuentaBolas != counted; }, 120)) {
            fault("no ball after " + std::to_string(counted));
            return r;
        }
        counted = Cuenco::cuentaBolas;
        const int ball = std::atoi(cuenco->nombreLuz.c_str());
        if (!drawn.insert(ball).second) fault("ball " + std::to_string(ball) + " drawn twice");
    }
    game.runUntil([&] { return cuenco->moverOn == CarrierPhase::Idle && game.scene().countTag("luz") == kBalls; }, 30);
    const std::multiset<int> lights = bench::boardLights(game);
    if (static_cast<int>(drawn.size()) != kBalls) fault(std::to_string(drawn.size()) + " distinct balls drawn");
    if (static_cast<int>(lights.size()) != kBalls || std::set<int>(lights.begin(), lights.end()).size() != lights.size())
        fault(std::to_string(lights.size()) + " lights on the board at the end");
    if (bench::SavedDraw::read(game.store()).balls != drawn) fault("the store does not hold the whole draw");
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 10, kills = 5;
    unsigned threads = 10;
    bool record = true;
    bench::CommandLine cli("crash_resume");
    cli.option("--seeds", "N", seeds, 1);
    cli.option("--kills", "K", kills, 1);
    cli.option("--threads", "N", threads, 1);
    cli.flag("--no-record", record, false);
    if (!cli.parse(argc, argv)) return 2;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const fs::path dir = fs::temp_directory_path() / ("tombola-crash-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<SeedResult> results(static_cast<size_t>(seeds));
    bench::ParallelRuns::run(seeds, threads, [&](int j) {
        results[static_cast<size_t>(j)] = runSeed(j + 1, kills, dir);
        std::lock_guard lock(gPrint);
        std::printf("  seed %d: %d kills, %d balls stored at the last, %s\n", j + 1,
                    results[static_cast<size_t>(j)].kills, results[static_cast<size_t>(j)].ballsAtLastKill,
                    results[static_cast<size_t>(j)].faults.empty() ? "resumed and finished" : "FAULTS");
    });
    fs::remove_all(dir);
    int totalKills = 0;
    std::vector<std::string> faults;
    for (auto& r : results) {
        totalKills += r.kills;
        faults.insert(faults.end(), r.faults.begin(), r.faults.end());
    }
    for (auto& f : faults) std::printf("FAULT %s\n", f.c_str());
    std::printf("crash and resume: %d kills over %d seeds, %zu faults\n", totalKills, seeds, faults.size());
    if (record)
        bench::ResultsFile::append("crash_resume", std::to_string(totalKills) + " SIGKILLs over " +
                                                       std::to_string(seeds) + " seeds | " +
                                                       std::to_string(faults.size()) + " faults");
    return faults.empty() ? 0 : 1;
}
