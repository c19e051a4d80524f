// Whole-drum physics benchmark: the drum model in a bare physics world, driven
// through the game's cycle. Reports how reliably a stop yields a ball, strays,
// the pour, the fairness of the first ball out, and the cost of a step.
//
//   drum_physics [--games N] [--drains N] [--threads N] [--turns K] [--no-record]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <mutex>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "command_line.hpp"
#include "scenes/drum_model_rig.hpp"
#include "statistics.hpp"

namespace {

using tombola::scenes::DrumModel;
using tombola::scenes::DrumModelRig;
namespace stats = tombola::bench;

struct Options {
    int games = 2000;  // fairness games per ball count
    int drains = 5;    // emptied drums per ball count
    int turns = 2;
    double step =
        1.0 / 60.0;  // the physics step: trying a coarser one shows what it would cost the drum
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    bool record = true;
};

// A seeded game: pour order and masses.
struct Setup {
    std::vector<int> order;
    std::vector<float> masses;
};

Setup makeSetup(int balls, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    Setup s;
    s.order.resize(static_cast<std::size_t>(balls));
    std::iota(s.order.begin(), s.order.end(), 1);
    std::shuffle(s.order.begin(), s.order.end(), rng);
    std::uniform_real_distribution<float> mass(DrumModel::kBallMassMin, DrumModel::kBallMassMax);
    for (int i = 0; i < balls; ++i) s.masses.push_back(mass(rng));
    return s;
}

struct PourCheck {
    int outsideBeforeLid = 0;  // balls not yet in the drum when the lid starts to close
    int outsideAfterLid = 0;   // balls the lid kept out or knocked out
};

PourCheck pourAndClose(DrumModelRig& rig, const Setup& s) {
    PourCheck check;
    rig.pour(s.order, s.masses);
    rig.run(5.0);
    check.outsideBeforeLid = static_cast<int>(rig.ballsOutsideDrum().size());
    rig.closeLid();
    check.outsideAfterLid = static_cast<int>(rig.ballsOutsideDrum().size());
    rig.removeRamp();
    return check;
}

// Runs `jobs` tasks over the worker threads; each task writes only its own result.
void parallelFor(int jobs, unsigned threads, const std::function<void(int)>& task) {
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::min<unsigned>(threads, static_cast<unsigned>(std::max(1, jobs)));
         ++t)
        pool.emplace_back([&] {
            for (int j = next++; j < jobs; j = next++) task(j);
        });
    for (std::thread& t : pool) t.join();
}

struct DrainResult {
    int balls = 0;
    int stops = 0;
    int yields = 0;      // stops with a ball in the exit within 5 s of the cover opening
    int stuck = 0;       // balls that entered but did not leave through the gate
    int bowlMisses = 0;  // released balls that did not come to rest in the bowl
    int drawn = 0;
    int escapes = 0;
    double turning = 0.0;
    bool emptied = false;
    PourCheck pour;
    std::vector<double> entryDelays;
};

DrainResult drain(int balls, std::uint64_t seed, int turns,
                  const tombola::engine::PhysicsConfig& physics) {
    const DrumModel model;
    DrumModelRig rig(model, physics);
    DrainResult r;
    r.balls = balls;
    r.pour = pourAndClose(rig, makeSetup(balls, seed));
    rig.run(1.0);
    // Generous cap: a drum that cannot empty itself shows up as not emptied.
    for (int cycle = 0; cycle < 3 * balls && rig.ballsInWorld() > 0; ++cycle) {
        rig.spin(turns);
        ++r.stops;
        const auto ball = rig.openChute(5.0);
        if (!ball) continue;
        ++r.yields;
        r.entryDelays.push_back(rig.lastEntryDelay());
        if (!rig.openGate(4.0)) {
            ++r.stuck;
            continue;
        }
        if (rig.settleInBowl(*ball))
            ++r.drawn;
        else
            ++r.bowlMisses;
    }
    r.emptied = rig.ballsInWorld() == 0;
    r.escapes = rig.escapes();
    r.turning = rig.turningSeconds();
    return r;
}

struct FirstBall {
    int number = 0;    // 0: no ball within 5 s
    int pourRank = 0;  // 1 = poured first
    PourCheck pour;
};

FirstBall firstBall(int balls, std::uint64_t seed, int turns,
                    const tombola::engine::PhysicsConfig& physics) {
    const DrumModel model;
    DrumModelRig rig(model, physics);
    const Setup s = makeSetup(balls, seed);
    FirstBall f;
    f.pour = pourAndClose(rig, s);
    rig.run(1.0);
    for (int attempt = 0; attempt < 3 && f.number == 0; ++attempt) {
        rig.spin(turns);
        if (const auto ball = rig.openChute(5.0)) {
            f.number = *ball;
            f.pourRank = static_cast<int>(std::find(s.order.begin(), s.order.end(), *ball) -
                                          s.order.begin()) +
                         1;
        }
    }
    return f;
}

struct StepCost {
    double median = 0.0;
    double p99 = 0.0;
    int samples = 0;
};

StepCost measureStepCost(int balls, int turns, const tombola::engine::PhysicsConfig& physics) {
    const DrumModel model;
    DrumModelRig rig(model, physics);
    pourAndClose(rig, makeSetup(balls, 7));
    rig.run(1.0);
    std::vector<double> ms;
    auto last = std::chrono::steady_clock::now();
    rig.setFrameListener([&] {
        const auto now = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    });
    for (int i = 0; i < 3; ++i) {
        last = std::chrono::steady_clock::now();
        rig.spin(turns);
    }
    rig.setFrameListener({});
    return {stats::quantile(ms, 0.5), stats::quantile(ms, 0.99), static_cast<int>(ms.size())};
}

Options parse(int argc, char** argv) {
    Options o;
    stats::CommandLine cli("drum_physics");
    cli.option("--games", "N", o.games);
    cli.option("--drains", "N", o.drains);
    cli.option("--threads", "N", o.threads, 1);
    cli.option("--turns", "K", o.turns);
    cli.option("--step", "SECONDS", o.step, 1e-3, 0.1);
    cli.flag("--no-record", o.record, false);
    if (!cli.parse(argc, argv)) std::exit(2);
    return o;
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", std::localtime(&now));
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    const Options opt = parse(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // progress shows up when piped to a log
    const auto started = std::chrono::steady_clock::now();
    std::printf("drum physics benchmark: %u threads, %d turns a draw, physics step %.4f s\n",
                opt.threads, opt.turns, opt.step);
    tombola::engine::PhysicsConfig physics;
    physics.fixedStep = opt.step;

    // Cost first, alone on the machine.
    const StepCost cost = measureStepCost(100, opt.turns, physics);
    std::printf("step cost, 100 balls turning: median %.3f ms, p99 %.3f ms (%d steps)\n",
                cost.median, cost.p99, cost.samples);

    // Emptying drums: yield per stop, strays, pour.
    const int sizes[] = {75, 90, 100};
    std::vector<DrainResult> drains(3 * static_cast<std::size_t>(opt.drains));
    parallelFor(static_cast<int>(drains.size()), opt.threads, [&](int j) {
        drains[static_cast<std::size_t>(j)] =
            drain(sizes[j % 3], 100 + static_cast<std::uint64_t>(j), opt.turns, physics);
    });
    int stops = 0, yields = 0, stuck = 0, misses = 0, escapes = 0, notEmptied = 0, pourLate = 0,
        lidCaught = 0;
    double turning = 0.0;
    std::vector<double> delays;
    for (const DrainResult& d : drains) {
        stops += d.stops;
        yields += d.yields;
        stuck += d.stuck;
        misses += d.bowlMisses;
        escapes += d.escapes;
        turning += d.turning;
        notEmptied += d.emptied ? 0 : 1;
        pourLate += d.pour.outsideBeforeLid;
        lidCaught += d.pour.outsideAfterLid;
        delays.insert(delays.end(), d.entryDelays.begin(), d.entryDelays.end());
    }
    const double yieldShare = stops ? 100.0 * yields / stops : 0.0;
    const double medianDelay = stats::quantile(delays, 0.5);
    std::printf(
        "stops yielding a ball within 5 s: %.2f %% (%d of %d), median opening to entry %.3f s, p95 "
        "%.3f s\n",
        yieldShare, yields, stops, medianDelay, stats::quantile(delays, 0.95));
    std::printf("stuck at the gate: %d, missed the bowl: %d, drums not emptied: %d of %zu\n", stuck,
                misses, notEmptied, drains.size());
    std::printf("strays returned by catch volumes: %d over %.2f h of turning\n", escapes,
                turning / 3600.0);
    std::printf("pour: %d balls outside the drum when the lid closes, %d after it closed\n",
                pourLate, lidCaught);

    // Fairness of the first ball out.
    std::vector<std::string> fairnessNotes;
    for (int balls : {75, 90}) {
        std::vector<FirstBall> games(static_cast<std::size_t>(opt.games));
        parallelFor(opt.games, opt.threads, [&](int g) {
            games[static_cast<std::size_t>(g)] =
                firstBall(balls,
                          1'000'000 + 1000 * static_cast<std::uint64_t>(balls) +
                              static_cast<std::uint64_t>(g),
                          opt.turns, physics);
        });
        std::vector<int> byNumber(static_cast<std::size_t>(balls)),
            byRank(static_cast<std::size_t>(balls));
        int none = 0, late = 0;
        for (const FirstBall& f : games) {
            late += f.pour.outsideBeforeLid + f.pour.outsideAfterLid;
            if (f.number == 0) {
                ++none;
                continue;
            }
            ++byNumber[static_cast<std::size_t>(f.number - 1)];
            ++byRank[static_cast<std::size_t>(f.pourRank - 1)];
        }
        const double pNumber = stats::chiSquarePValue(stats::chiSquareUniform(byNumber), balls - 1);
        const double pRank = stats::chiSquarePValue(stats::chiSquareUniform(byRank), balls - 1);
        // The pour order is shuffled per game, so the number is uniform by
        // construction; the pour rank of the first ball is what shows the mixing.
        std::vector<double> ranks;
        for (const FirstBall& f : games)
            if (f.pourRank > 0) ranks.push_back(f.pourRank);
        std::printf(
            "fairness %d balls, %d games: p(number) = %.3f, p(pour rank) = %.3f, median pour rank "
            "%.0f of %d"
            " (no ball: %d, pour misses: %d)\n",
            balls, opt.games, pNumber, pRank, stats::quantile(ranks, 0.5), balls, none, late);
        std::printf("  first ball by pour order, in tenths (first poured .. last):");
        for (int tenth = 0; tenth < 10; ++tenth) {
            int n = 0;
            for (int r = tenth * balls / 10; r < (tenth + 1) * balls / 10; ++r)
                n += byRank[static_cast<std::size_t>(r)];
            std::printf(" %d", n);
        }
        std::printf("\n");
        char note[160];
        std::snprintf(note, sizeof note, "fair%d p(num)=%.3f p(rank)=%.3f", balls, pNumber, pRank);
        fairnessNotes.emplace_back(note);
    }

    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("wall time %.0f s\n", wall);

    if (opt.record) {
        std::ofstream out(TOMBOLA_BENCH_RESULTS, std::ios::app);
        char line[600];
        std::snprintf(
            line, sizeof line,
            "%s | drum_physics | %u cores, %u threads | yield %.2f%% of %d stops, median entry "
            "%.2f s | "
            "stuck %d, bowl misses %d | strays %d in %.1f h turning | pour late %d, lid caught %d "
            "| %s | %s | "
            "%d games | step 100 balls median %.3f ms p99 %.3f ms | %d turns | step %.4f s |\n",
            today().c_str(), std::thread::hardware_concurrency(), opt.threads, yieldShare, stops,
            medianDelay, stuck, misses, escapes, turning / 3600.0, pourLate, lidCaught,
            fairnessNotes[0].c_str(), fairnessNotes[1].c_str(), opt.games, cost.median, cost.p99,
            opt.turns, opt.step);
        out << line;
        std::printf("appended to %s\n", TOMBOLA_BENCH_RESULTS);
    }
    return 0;
}
