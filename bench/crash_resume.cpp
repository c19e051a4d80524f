// Crash and resume: the tombola binary plays an automatic 75-ball game
// headless and is killed with SIGKILL, at any moment of the game or in the
// second around a "repeat" (pressed twice, which starts a new game); the
// stored game is then resumed in process and checked against the stored draw:
// the count, one light per stored ball and none else, no drawn ball left in
// the drum, the last-ten panel and the ring of the latest ball. The binary
// plays on from the store and is killed again. After the last kill the game is
// resumed once more and played to its end, where every ball must have been
// drawn exactly once, each new ball wearing the one ring, and the game-over
// sign up. A fixed seed list; the kills come from the seed. Sanitizer reports,
// in the binary's output or in this process, count as faults.
//
//   crash_resume [--seeds N] [--kills K] [--threads N] [--no-record]

#include <signal.h>
#include <unistd.h>

#include <chrono>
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
#include "sanitizer_reports.hpp"
#include "saved_draw.hpp"

using namespace tombola;
namespace fs = std::filesystem;

namespace {

constexpr int kBalls = 75;

const char* kFreshStart =
    "key timeScalaIni = 1\nkey SaveVelocidad = 2.0\nkey SaveNumeroBolas = 1\nkey SaveBolaSelec = "
    "0\n"
    "key SaveBolaSelecMin = 0\nkey SaveContinuar = 0\nload juego\n";
const char* kResumeStart = "key SaveContinuar = 1\nload juego\n";

// Plays automatically until `target` balls are counted, says so, plays on.
std::string playScript(bool fresh, int target) {
    return std::string(fresh ? kFreshStart : kResumeStart) +
           "wait 7\ncall Toque.BotonAutomatico\nprint \"playing\"\n"
           "wait-until key ContinuaNumeroBolas >= " +
           std::to_string(target) +
           " within 86400\n"
           "print \"reached\"\nwait 86400\n";
}

// Plays a few balls, then presses repeat twice (the first asks for the advert
// turn, the second starts a new game); says so just before the presses.
std::string repeatScript(int target) {
    return std::string(kResumeStart) +
           "wait 7\ncall Toque.BotonAutomatico\nprint \"playing\"\n"
           "wait-until key ContinuaNumeroBolas >= " +
           std::to_string(target) +
           " within 86400\n"
           "print \"repeating\"\ncall Toque.RepetirPartida\nwait-until key Publicidad == 2 within "
           "30\n"
           "call Toque.RepetirPartida\nprint \"repeated\"\nwait 86400\n";
}

struct SeedResult {
    int kills = 0;
    int aroundRepeat = 0;
    int ballsAtLastKill = 0;
    std::vector<std::string> faults;
};

std::mutex gPrint;

// Resumes the stored game in process and checks all a caller sees of it.
std::string checkResume(bench::HeadlessGame& game) {
    const bench::SavedDraw saved = bench::SavedDraw::read(game.store());
    if (std::string f = bench::resumeAndCheck(game, saved); !f.empty()) return f;
    return bench::resumedViewFault(game, saved);
}

SeedResult runSeed(int seed, int kills, const fs::path& dir) {
    SeedResult r;
    std::mt19937 rng(static_cast<unsigned>(seed));
    const fs::path store = dir / ("s" + std::to_string(seed) + ".db");
    auto fault = [&](const std::string& what) {
        r.faults.push_back("seed " + std::to_string(seed) + ": " + what);
    };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int stored = 0;  // balls in the stored game
    for (int k = 0; k < kills; ++k) {
        if (k > 0) {
            bench::HeadlessGame check(static_cast<uint64_t>(seed * 100 + k), store);
            if (std::string f = checkResume(check); !f.empty())
                fault("after kill " + std::to_string(k) + ": " + f);
            stored = Cuenco::cuentaBolas;
        }
        // One kill in three is in the second around a repeat, once there is a game to repeat.
        const bool repeat = k > 0 && pick(0, 2) == 0;
        const int target = std::min(kBalls - 1, stored + pick(repeat ? 1 : 0, repeat ? 6 : 30));
        const fs::path script =
            dir / ("s" + std::to_string(seed) + "-" + std::to_string(k) + ".scn");
        std::ofstream(script) << (repeat ? repeatScript(target) : playScript(k == 0, target));
        bench::AppProcess app(TOMBOLA_BINARY, script, store,
                              static_cast<unsigned long>(seed * 1000 + k));
        const char* mark = repeat ? "repeating" : "reached";
        if (!app.waitForOutput(mark, 600)) {
            fault("the binary did not get to \"" + std::string(mark) + "\": " + app.wait(5).output);
            return r;
        }
        // Anywhere in the next moments: a write, a frame, a ball in flight, the
        // presses and the new game's first second.
        std::this_thread::sleep_for(std::chrono::milliseconds(pick(0, repeat ? 1500 : 4000)));
        app.kill(SIGKILL);
        auto e = app.wait(10);
        if (!e.signalled) fault("the binary ended before the kill: " + e.output);
        if (const int reports = bench::SanitizerReports::inOutput(e.output))
            fault(std::to_string(reports) + " sanitizer reports from the binary: " + e.output);
        ++r.kills;
        r.aroundRepeat += repeat;
    }
    // The last resume plays to the end.
    bench::HeadlessGame game(static_cast<uint64_t>(seed * 100 + 99), store);
    const bench::SavedDraw saved = bench::SavedDraw::read(game.store());
    r.ballsAtLastKill = saved.counted;
    if (std::string f = bench::resumeAndCheck(game, saved); !f.empty()) {
        fault("after the last kill: " + f);
        return r;
    }
    // A wrong panel or ring is a fault, but the game can still be played out.
    if (std::string f = bench::resumedViewFault(game, saved); !f.empty())
        fault("after the last kill: " + f);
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
        // Once it has landed on the board, it wears the ring alone.
        if (game.runUntil(
                [&] {
                    return cuenco->moverOn == CarrierPhase::Idle || Cuenco::cuentaBolas != counted;
                },
                30) &&
            Cuenco::cuentaBolas == counted)
            if (std::string f = bench::ringFault(game, ball); !f.empty()) fault(f);
    }
    game.runUntil(
        [&] {
            return cuenco->moverOn == CarrierPhase::Idle && game.scene().countTag("luz") == kBalls;
        },
        30);
    const std::multiset<int> lights = bench::boardLights(game);
    if (static_cast<int>(drawn.size()) != kBalls)
        fault(std::to_string(drawn.size()) + " distinct balls drawn");
    if (static_cast<int>(lights.size()) != kBalls ||
        std::set<int>(lights.begin(), lights.end()).size() != lights.size())
        fault(std::to_string(lights.size()) + " lights on the board at the end");
    if (bench::SavedDraw::read(game.store()).balls != drawn)
        fault("the store does not hold the whole draw");
    // The sign comes with the last ball's landing; a game that was already
    // complete when it was stored is not played here.
    if (saved.counted < kBalls && !(cuenco->texNewGame && cuenco->texNewGame->activeSelf()))
        fault("no game-over sign at the end");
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
    const fs::path dir =
        fs::temp_directory_path() / ("tombola-crash-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<SeedResult> results(static_cast<size_t>(seeds));
    bench::ParallelRuns::run(seeds, threads, [&](int j) {
        results[static_cast<size_t>(j)] = runSeed(j + 1, kills, dir);
        std::lock_guard lock(gPrint);
        const SeedResult& r = results[static_cast<size_t>(j)];
        std::printf("  seed %d: %d kills (%d around a repeat), %d balls stored at the last, %s\n",
                    j + 1, r.kills, r.aroundRepeat, r.ballsAtLastKill,
                    r.faults.empty() ? "resumed and finished" : "FAULTS");
    });
    fs::remove_all(dir);
    int totalKills = 0, totalRepeat = 0;
    std::vector<std::string> faults;
    for (auto& r : results) {
        totalKills += r.kills;
        totalRepeat += r.aroundRepeat;
        faults.insert(faults.end(), r.faults.begin(), r.faults.end());
    }
    if (const int reports = bench::SanitizerReports::count(); reports > 0)
        faults.push_back(std::to_string(reports) + " sanitizer reports in the checks (above)");
    for (auto& f : faults) std::printf("FAULT %s\n", f.c_str());
    std::printf("crash and resume: %d kills (%d around a repeat) over %d seeds, %zu faults\n",
                totalKills, totalRepeat, seeds, faults.size());
    if (record)
        bench::ResultsFile::append("crash_resume", std::to_string(totalKills) + " SIGKILLs (" +
                                                       std::to_string(totalRepeat) +
                                                       " around a repeat) over " +
                                                       std::to_string(seeds) + " seeds | " +
                                                       std::to_string(faults.size()) + " faults");
    return faults.empty() ? 0 : 1;
}
