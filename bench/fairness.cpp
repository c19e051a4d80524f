// Fairness of the game's own set-up and drum. A ball set starts as a heap in
// the drum, numbered from its centre outwards, turned by a random rotation;
// the drum must mix it. Over seeded games (a fixed seed list per set):
//  - the first ball out: chi-square against uniform over the balls in play;
//  - the draw position of every ball in whole games: chi-square of ball
//    against position (positions in fifths), and the rank correlation of
//    ball number with draw position (a heap that never mixes shows here).
// Each game's outcome goes to bench/fairness-ledger.txt as it ends; a run
// plays only the seeds still missing, so `--hours` can spread the count over
// several sittings. Figures cover every game the ledger holds for this drum.
// `--ledger FILE` counts in another file: an empty one plays the seed list
// again, and two builds' ledgers, sorted, show whether they draw alike.
// A world at rest goes unstepped; the run says how often its games met that.
// `--press-at-rest` (with a ledger of its own) presses automatic play only
// once the poured heap has settled and its world has gone unstepped for two
// seconds: every first ball then comes out of a heap left unstepped before
// the spin.
//
//   fairness [--first N] [--whole N] [--sets 75,90,letters] [--hours H] [--retry-failed]
//            [--threads N] [--no-record] [--ledger FILE] [--press-at-rest]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "auto_game.hpp"
#include "command_line.hpp"
#include "engine/bodies/scene_physics.hpp"
#include "fairness_ledger.hpp"
#include "headless_game.hpp"
#include "parallel_runs.hpp"
#include "results_file.hpp"
#include "statistics.hpp"

using namespace tombola;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kPositionBins = 5;

struct SetSpec {
    std::string name;  // "75", "90", "letters"
    bench::GameChoice choice;
    int id = 0;  // in the seeds
};

uint64_t seedFor(const SetSpec& s, bool whole, int game) {
    return uint64_t{2'000'000} + (whole ? uint64_t{500'000} : uint64_t{0}) +
           uint64_t{1000} * static_cast<uint64_t>(s.id) + static_cast<uint64_t>(game);
}

// Spearman's rho of ball number against draw position for one whole game.
double spearman(const std::vector<int>& order, int balls) {
    const double n = balls;
    double d2 = 0;
    for (size_t pos = 0; pos < order.size(); ++pos) {
        const double d = static_cast<double>(order[pos]) - static_cast<double>(pos + 1);
        d2 += d * d;
    }
    return 1.0 - 6.0 * d2 / (n * (n * n - 1.0));
}

// Two-sided p of a standard normal statistic.
double normalP(double z) { return std::erfc(std::abs(z) / std::sqrt(2.0)); }

struct SetReport {
    int balls = 0;
    int firstGames = 0, firstMissing = 0;
    double pFirst = 1;
    int mostFirst = 0, mostFirstCount = 0;
    int wholeGames = 0, wholeFailed = 0;
    double pPosition = 1, meanRho = 0, pRho = 1;
    std::vector<int> firstByTenth;
    std::vector<std::string> failures;
};

// Plays the seeds 0..count-1 of a kind the ledger lacks, until the deadline.
// With `retryFailed`, a seed whose game failed is played again: after a mend
// of the game, its new outcome replaces the failure in the ledger.
// Physics steps the games of this run left unstepped, their world at rest,
// and the games in which that happened.
std::atomic<long> gPausedSteps{0};
std::atomic<int> gGamesPaused{0}, gGamesPlayed{0};

void play(bench::FairnessLedger& ledger, const SetSpec& set, bool whole, int count,
          unsigned threads, Clock::time_point deadline, bool retryFailed) {
    const char* kind = whole ? "whole" : "first";
    std::vector<int> missing;
    const auto have = ledger.games(set.name, kind);
    for (int g = 0; g < count; ++g) {
        const auto it = have.find(seedFor(set, whole, g));
        if (it == have.end() || (retryFailed && !it->second.failure.empty())) missing.push_back(g);
    }
    if (missing.empty()) return;
    std::printf("%s: playing %zu %s games\n", set.name.c_str(), missing.size(),
                whole ? "whole" : "first-ball");
    std::atomic<int> done{0};
    bench::ParallelRuns::run(static_cast<int>(missing.size()), threads, [&](int j) {
        if (Clock::now() >= deadline) return;
        const uint64_t seed = seedFor(set, whole, missing[static_cast<size_t>(j)]);
        bench::HeadlessGame game(seed);
        auto r = bench::playAutomatic(game, set.choice, whole ? 0 : 1);
        const auto* physics =
            game.engine().scene() ? game.scene().system<engine::ScenePhysics>() : nullptr;
        const long paused = physics ? physics->pausedSteps() : 0;
        gPausedSteps += paused;
        gGamesPaused += paused > 0 ? 1 : 0;
        ++gGamesPlayed;
        bench::FairnessLedger::Outcome o;
        const int n = bench::ballsInPlay(set.choice);
        if (r.finished && !r.order.empty() && (!whole || static_cast<int>(r.order.size()) == n))
            o.order = whole ? r.order : std::vector<int>{r.order.front()};
        else
            o.failure = (r.failure.empty() ? "no ball" : r.failure) + " after " +
                        std::to_string(r.order.size()) + " balls";
        ledger.add(set.name, kind, seed, o);
        const int d = ++done;
        if (d % 100 == 0)
            std::printf("  %s %s: %d of %zu\n", set.name.c_str(), kind, d, missing.size());
    });
}

SetReport report(const bench::FairnessLedger& ledger, const SetSpec& set, int firstGames,
                 int wholeGames) {
    SetReport rep;
    const int balls = bench::ballsInPlay(set.choice);
    rep.balls = balls;
    std::vector<int> byBall(static_cast<size_t>(balls), 0);
    for (const auto& [seed, o] : ledger.games(set.name, "first")) {
        if (seed >= seedFor(set, false, firstGames)) continue;
        ++rep.firstGames;
        const int b = o.order.empty() ? 0 : o.order.front();
        if (!o.failure.empty() || b < 1 || b > balls) {
            ++rep.firstMissing;
            rep.failures.push_back("seed " + std::to_string(seed) + " first ball: " + o.failure);
            continue;
        }
        ++byBall[static_cast<size_t>(b - 1)];
    }
    if (rep.firstGames > rep.firstMissing) {
        rep.pFirst = bench::chiSquarePValue(bench::chiSquareUniform(byBall), balls - 1);
        auto most = std::max_element(byBall.begin(), byBall.end());
        rep.mostFirst = static_cast<int>(most - byBall.begin()) + 1;
        rep.mostFirstCount = *most;
    }
    rep.firstByTenth.assign(10, 0);
    for (int b = 0; b < balls; ++b)
        rep.firstByTenth[static_cast<size_t>(b * 10 / balls)] += byBall[static_cast<size_t>(b)];

    // counts[ball][bin]: how often the ball was drawn in that fifth of the game.
    std::vector<std::vector<int>> counts(static_cast<size_t>(balls),
                                         std::vector<int>(kPositionBins, 0));
    double rhoSum = 0;
    int used = 0;
    for (const auto& [seed, o] : ledger.games(set.name, "whole")) {
        if (seed >= seedFor(set, true, wholeGames)) continue;
        ++rep.wholeGames;
        if (!o.failure.empty() || static_cast<int>(o.order.size()) != balls) {
            ++rep.wholeFailed;
            rep.failures.push_back("seed " + std::to_string(seed) + ": " + o.failure);
            continue;
        }
        ++used;
        for (size_t pos = 0; pos < o.order.size(); ++pos)
            ++counts[static_cast<size_t>(o.order[pos] - 1)][pos * kPositionBins / o.order.size()];
        rhoSum += spearman(o.order, balls);
    }
    if (used > 0) {
        double chi2 = 0;
        for (int b = 0; b < balls; ++b)
            for (int bin = 0; bin < kPositionBins; ++bin) {
                // Unequal bins when the fifths do not divide the balls evenly.
                const int lo = (bin * balls + kPositionBins - 1) / kPositionBins;
                const int hi = ((bin + 1) * balls + kPositionBins - 1) / kPositionBins;
                const double expected = used * static_cast<double>(hi - lo) / balls;
                const double d =
                    counts[static_cast<size_t>(b)][static_cast<size_t>(bin)] - expected;
                chi2 += d * d / expected;
            }
        rep.pPosition = bench::chiSquarePValue(chi2, (balls - 1) * (kPositionBins - 1));
        rep.meanRho = rhoSum / used;
        // Under a fair draw rho has mean 0 and variance 1 / (n - 1) per game.
        rep.pRho = normalP(rep.meanRho * std::sqrt(static_cast<double>(used) * (balls - 1)));
    }
    return rep;
}

}  // namespace

int main(int argc, char** argv) {
    int firstGames = 2000, wholeGames = 2000;
    double hours = 1e6;
    unsigned threads = bench::ParallelRuns::cores();
    bool record = true, retryFailed = false, pressAtRest = false;
    std::string sets = "75,90,letters";
    bench::CommandLine cli("fairness");
    cli.option("--first", "N", firstGames, 0);
    cli.option("--whole", "N", wholeGames, 0);
    cli.option("--sets", "75,90,letters", sets);
    cli.option("--hours", "H", hours, 0.0);
    cli.option("--threads", "N", threads, 1);
    cli.flag("--no-record", record, false);
    cli.flag("--retry-failed", retryFailed, true);
    cli.flag("--press-at-rest", pressAtRest, true);
    const std::string defaultLedger =
        (std::filesystem::path(TOMBOLA_BENCH_RESULTS).parent_path() / "fairness-ledger.txt")
            .string();
    std::string ledgerFile = defaultLedger;
    cli.option("--ledger", "FILE", ledgerFile);
    if (!cli.parse(argc, argv)) return 2;
    if (pressAtRest && ledgerFile == defaultLedger) {
        std::fprintf(stderr,
                     "fairness: --press-at-rest counts in a ledger of its own (--ledger FILE)\n");
        return 2;
    }
    std::vector<SetSpec> specs;
    std::stringstream list(sets);
    for (std::string name; std::getline(list, name, ',');) {
        if (name == "75")
            specs.push_back({name, {75, 2.0f}, 75});
        else if (name == "90")
            specs.push_back({name, {90, 2.0f}, 90});
        else if (name == "letters")
            specs.push_back({name, {0, 2.0f, true}, 27});
        else {
            std::fprintf(stderr, "fairness: unknown set '%s' (75, 90 or letters)\n", name.c_str());
            return 2;
        }
        specs.back().choice.pressAtRest = pressAtRest;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const auto t0 = Clock::now();
    const auto deadline = t0 + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(hours * 3600));
    const std::string drum = bench::FairnessLedger::drumFingerprint();
    bench::FairnessLedger ledger(ledgerFile, drum);
    std::printf(
        "fairness in the game's own set-up: %d first-ball games and %d whole games per set, drum "
        "%s, "
        "%u threads, ledger %s\n",
        firstGames, wholeGames, drum.c_str(), threads, ledger.file().c_str());
    if (ledger.unreadable() > 0)
        std::printf("  %d unreadable ledger lines skipped\n", ledger.unreadable());
    for (const SetSpec& s : specs)
        play(ledger, s, false, firstGames, threads, deadline, retryFailed);
    for (const SetSpec& s : specs)
        play(ledger, s, true, wholeGames, threads, deadline, retryFailed);

    char rest[120];
    std::snprintf(rest, sizeof rest,
                  "physics at rest: %ld steps unstepped in %d of %d games played",
                  gPausedSteps.load(), gGamesPaused.load(), gGamesPlayed.load());
    std::printf("%s\n", rest);
    std::string figures = "drum " + drum;
    if (pressAtRest) figures += " | automatic play pressed once the heap rested";
    bool fair = true, complete = true;
    for (const SetSpec& s : specs) {
        SetReport r = report(ledger, s, firstGames, wholeGames);
        std::printf(
            "%s: first ball p = %.4f over %d games (no ball: %d); most often first: %d (%d times, "
            "%.1f expected)\n",
            s.name.c_str(), r.pFirst, r.firstGames, r.firstMissing, r.mostFirst, r.mostFirstCount,
            static_cast<double>(r.firstGames - r.firstMissing) / r.balls);
        std::printf("  first ball by number, in tenths (1.. %d):", r.balls);
        for (int n : r.firstByTenth) std::printf(" %d", n);
        std::printf(
            "\n  draw position: p(ball x fifth) = %.4f, mean rank correlation number/position "
            "%.4f, "
            "p = %.4f over %d whole games (failed: %d)\n",
            r.pPosition, r.meanRho, r.pRho, r.wholeGames - r.wholeFailed, r.wholeFailed);
        for (const auto& f : r.failures) std::printf("  FAULT %s\n", f.c_str());
        char buf[300];
        std::snprintf(
            buf, sizeof buf,
            " | %s first p=%.4f (%d games) | position p=%.4f rho=%.4f p(rho)=%.4f (%d whole games)",
            s.name.c_str(), r.pFirst, r.firstGames - r.firstMissing, r.pPosition, r.meanRho, r.pRho,
            r.wholeGames - r.wholeFailed);
        figures += buf;
        fair = fair && r.pFirst >= 0.01 && r.pPosition >= 0.01 && r.pRho >= 0.01 &&
               r.wholeFailed == 0 && r.firstMissing == 0;
        complete = complete && r.firstGames >= firstGames && r.wholeGames >= wholeGames;
    }
    figures +=
        complete ? " | target p >= 0.01" : " | PARTIAL: more games to come | target p >= 0.01";
    if (gGamesPlayed > 0) figures += std::string(" | ") + rest;
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("%s%s (%.0f s)\n",
                fair ? "no ball or position favoured at p >= 0.01" : "THE DRAW IS NOT UNIFORM",
                complete ? "" : "; the ledger lacks games: run again to go on", wall);
    if (record) bench::ResultsFile::append("fairness", figures);
    return fair && complete ? 0 : 1;
}
