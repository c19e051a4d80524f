// Plays one seeded automatic game, as fairness and whole_games play theirs,
// and tells how it went: the draw order, the longest wait for a ball, and on
// a failure where every ball still in play lies (in the drum's own frame).
// A seed from a FAIL line of the fairness ledger replays that very game.
// `--repeat K` first plays the same seed K-1 times in this process and says
// whether each later game took the course of the first: a game that depends
// on what the process played before shows here.
//
//   replay_game --seed N [--balls 75|90|100] [--letters] [--speed S] [--first] [--repeat K]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "auto_game.hpp"
#include "command_line.hpp"
#include "engine/bodies/rigid_body.hpp"
#include "engine/core/object.hpp"
#include "headless_game.hpp"

using namespace tombola;

int main(int argc, char** argv) {
    unsigned seed = 0;
    int balls = 75;
    bool letters = false, firstOnly = false;
    int repeat = 1;
    double speed = 2.0;
    bench::CommandLine cli("replay_game");
    cli.option("--seed", "N", seed);
    cli.option("--balls", "N", balls, 75, 100);
    cli.flag("--letters", letters, true);
    cli.option("--speed", "S", speed, 0.1, 10.0);
    cli.flag("--first", firstOnly, true);
    cli.option("--repeat", "K", repeat, 1, 20);
    if (!cli.parse(argc, argv)) return 2;

    const bench::GameChoice choice{balls, static_cast<float>(speed), letters};
    std::vector<int> firstOrder;
    // How many balls a game drew as the first game did, before they parted.
    auto agreeing = [&](const std::vector<int>& order) {
        return static_cast<size_t>(
            std::mismatch(order.begin(), order.end(), firstOrder.begin(), firstOrder.end()).first -
            order.begin());
    };
    for (int i = 1; i < repeat; ++i) {
        bench::HeadlessGame earlier(seed);
        const std::vector<int> order =
            bench::playAutomatic(earlier, choice, firstOnly ? 1 : 0).order;
        if (i == 1)
            firstOrder = order;
        else
            std::printf("game %d: %zu balls as in game 1\n", i, agreeing(order));
    }
    bench::HeadlessGame game(seed);
    const bench::GameRecord r = bench::playAutomatic(game, choice, firstOnly ? 1 : 0);
    if (repeat > 1)
        std::printf("game %d: %zu balls as in game 1%s\n", repeat, agreeing(r.order),
                    r.order == firstOrder ? " (the same game)" : "");
    std::printf(
        "seed %llu, %s, speed %.1f: %s after %zu of %d balls, %.0f game s, %.1f wall s, longest "
        "wait %.0f game s\n",
        static_cast<unsigned long long>(seed), letters ? "letters" : std::to_string(balls).c_str(),
        speed, r.finished ? "finished" : r.failure.c_str(), r.order.size(),
        bench::ballsInPlay(choice), r.gameSeconds, r.wallSeconds, r.longestWait);
    std::printf("order:");
    for (int b : r.order) std::printf(" %d", b);
    std::printf("\n");
    if (r.finished) return 0;

    engine::Scene& scene = game.scene();
    engine::Object* frame = scene.find("soporteBombo");
    int shown = 0;
    for (engine::Object* ball : scene.findAllWithTag("bola")) {
        if (!ball->get<engine::RigidBody>()) continue;
        const engine::Vec3 p =
            frame ? frame->inverseTransformPoint(ball->position()) : ball->position();
        std::printf("  ball %s at (%.2f, %.2f, %.2f), %.2f from the drum's centre\n",
                    ball->name().c_str(), p.x, p.y, p.z,
                    std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
        ++shown;
    }
    std::printf("%d balls in play\n", shown);
    return 1;
}
