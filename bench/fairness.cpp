// Fairness of the game's own set-up and drum. A ball set starts as a heap in
// the drum, numbered from its centre outwards, turned by a random rotation;
// the drum must mix it. Over seeded games (a fixed seed list per set):
//  - the first ball out: chi-square against uniform over the balls in play;
//  - the draw position of every ball in whole games: chi-square of ball
//    against position (positions in fifths), and the rank correlation of
//    ball number with draw position (a heap that never mixes shows here).
//
//   fairness [--first N] [--whole N] [--threads N] [--no-record]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "auto_game.hpp"
#include "headless_game.hpp"
#include "parallel_runs.hpp"
#include "results_file.hpp"
#include "statistics.hpp"

using namespace tombola;

namespace {

constexpr int kPositionBins = 5;

uint64_t seedFor(int balls, bool whole, int game) {
    return 2'000'000ull + (whole ? 500'000ull : 0ull) + 1000ull * static_cast<uint64_t>(balls) +
           static_cast<uint64_t>(game);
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
    double pFirst = 0;
    int mostFirst = 0, mostFirstCount = 0;
    int wholeGames = 0, wholeFailed = 0;
    double pPosition = 0, meanRho = 0, pRho = 0;
    std::vector<int> firstByTenth;
    std::vector<std::string> failures;  // whole games that did not finish, and why
};

SetReport runSet(int balls, int firstGames, int wholeGames, unsigned threads) {
    SetReport rep;
    rep.balls = balls;
    rep.firstGames = firstGames;
    rep.wholeGames = wholeGames;
    std::vector<int> first(static_cast<size_t>(firstGames), 0);
    bench::ParallelRuns::run(firstGames, threads, [&](int g) {
        bench::HeadlessGame game(seedFor(balls, false, g));
        auto r = bench::playAutomatic(game, {balls, 2.0f}, true);
        if (r.finished && !r.order.empty()) first[static_cast<size_t>(g)] = r.order.front();
    });
    std::vector<int> byBall(static_cast<size_t>(balls), 0);
    for (int b : first) {
        if (b < 1 || b > balls) {
            ++rep.firstMissing;
            continue;
        }
        ++byBall[static_cast<size_t>(b - 1)];
    }
    rep.pFirst = bench::chiSquarePValue(bench::chiSquareUniform(byBall), balls - 1);
    auto most = std::max_element(byBall.begin(), byBall.end());
    rep.mostFirst = static_cast<int>(most - byBall.begin()) + 1;
    rep.mostFirstCount = *most;
    rep.firstByTenth.assign(10, 0);
    for (int b = 0; b < balls; ++b) rep.firstByTenth[static_cast<size_t>(b * 10 / balls)] += byBall[static_cast<size_t>(b)];

    std::vector<std::vector<int>> orders(static_cast<size_t>(wholeGames));
    std::vector<std::string> whyNot(static_cast<size_t>(wholeGames));
    bench::ParallelRuns::run(wholeGames, threads, [&](int g) {
        bench::HeadlessGame game(seedFor(balls, true, g));
        auto r = bench::playAutomatic(game, {balls, 2.0f});
        if (r.finished && static_cast<int>(r.order.size()) == balls)
            orders[static_cast<size_t>(g)] = r.order;
        else
            whyNot[static_cast<size_t>(g)] = "seed " + std::to_string(seedFor(balls, true, g)) + ": " + r.failure +
                                             " after " + std::to_string(r.order.size()) + " balls";
    });
    for (auto& w : whyNot)
        if (!w.empty()) rep.failures.push_back(w);
    // counts[ball][bin]: how often the ball was drawn in that fifth of the game.
    std::vector<std::vector<int>> counts(static_cast<size_t>(balls), std::vector<int>(kPositionBins, 0));
    double rhoSum = 0;
    int used = 0;
    for (const auto& order : orders) {
        if (order.empty()) {
            ++rep.wholeFailed;
            continue;
        }
        ++used;
        for (size_t pos = 0; pos < order.size(); ++pos)
            ++counts[static_cast<size_t>(order[pos] - 1)][pos * kPositionBins / order.size()];
        rhoSum += spearman(order, balls);
    }
    if (used > 0) {
        double chi2 = 0;
        for (int b = 0; b < balls; ++b)
            for (int bin = 0; bin < kPositionBins; ++bin) {
                // Unequal bins when the fifths do not divide the balls evenly.
                const int lo = (bin * balls + kPositionBins - 1) / kPositionBins;
                const int hi = ((bin + 1) * balls + kPositionBins - 1) / kPositionBins;
                const double expected = used * static_cast<double>(hi - lo) / balls;
                const double d = counts[static_cast<size_t>(b)][static_cast<size_t>(bin)] - expected;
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
    int firstGames = 600, wholeGames = 30;
    unsigned threads = bench::ParallelRuns::cores();
    bool record = true;
    for (int i = 1; i < argc; ++i) {
        auto next = [&](int fallback) { return i + 1 < argc ? std::max(0, std::atoi(argv[++i])) : fallback; };
        if (!std::strcmp(argv[i], "--first"))
            firstGames = next(firstGames);
        else if (!std::strcmp(argv[i], "--whole"))
            wholeGames = next(wholeGames);
        else if (!std::strcmp(argv[i], "--threads"))
            threads = static_cast<unsigned>(std::max(1, next(1)));
        else if (!std::strcmp(argv[i], "--no-record"))
            record = false;
        else {
            std::fprintf(stderr, "usage: %s [--first N] [--whole N] [--threads N] [--no-record]\n", argv[0]);
            return 2;
        }
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const auto t0 = std::chrono::steady_clock::now();
    std::printf("fairness in the game's own set-up: %d first-ball games and %d whole games per set, %u threads\n",
                firstGames, wholeGames, threads);
    std::string figures;
    bool fair = true;
    for (int balls : {75, 90}) {
        SetReport r = runSet(balls, firstGames, wholeGames, threads);
        std::printf("%d balls: first ball p = %.4f over %d games (no ball: %d); most often first: %d (%d times, "
                    "%.1f expected)\n",
                    balls, r.pFirst, r.firstGames, r.firstMissing, r.mostFirst, r.mostFirstCount,
                    static_cast<double>(r.firstGames - r.firstMissing) / balls);
        std::printf("  first ball by number, in tenths (1.. %d):", balls);
        for (int n : r.firstByTenth) std::printf(" %d", n);
        std::printf("\n  draw position: p(ball x fifth) = %.4f, mean rank correlation number/position %.4f, "
                    "p = %.4f over %d whole games (failed: %d)\n",
                    r.pPosition, r.meanRho, r.pRho, r.wholeGames - r.wholeFailed, r.wholeFailed);
        for (const auto& f : r.failures) std::printf("  FAULT %s\n", f.c_str());
        char buf[300];
        std::snprintf(buf, sizeof buf,
                      "%sfair%d first p=%.4f (%d games) | position p=%.4f rho=%.4f p(rho)=%.4f (%d whole games)",
                      figures.empty() ? "" : " | ", balls, r.pFirst, r.firstGames - r.firstMissing, r.pPosition,
                      r.meanRho, r.pRho, r.wholeGames - r.wholeFailed);
        figures += buf;
        fair = fair && r.pFirst >= 0.01 && r.pPosition >= 0.01 && r.pRho >= 0.01 && r.wholeFailed == 0 &&
               r.firstMissing == 0;
    }
    figures += " | target p >= 0.01";
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%s (%.0f s)\n", fair ? "no ball or position favoured at p >= 0.01" : "THE DRAW IS NOT UNIFORM", wall);
    if (record) bench::ResultsFile::append("fairness", figures);
    return fair ? 0 : 1;
}
