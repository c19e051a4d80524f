// Plays one seeded automatic game, as fairness and whole_games play theirs,
// and tells how it went: the draw order, the longest wait for a ball, and on
// a failure where every ball still in play lies (in the drum's own frame).
// A seed from a FAIL line of the fairness ledger replays that very game.
//
//   replay_game --seed N [--balls 75|90|100] [--letters] [--speed S] [--first]

#include <cmath>
#include <cstdio>
#include <string>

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
    double speed = 2.0;
    bench::CommandLine cli("replay_game");
    cli.option("--seed", "N", seed);
    cli.option("--balls", "N", balls, 75, 100);
    cli.flag("--letters", letters, true);
    cli.option("--speed", "S", speed, 0.1, 10.0);
    cli.flag("--first", firstOnly, true);
    if (!cli.parse(argc, argv)) return 2;

    bench::HeadlessGame game(seed);
    const bench::GameChoice choice{balls, static_cast<float>(speed), letters};
    const bench::GameRecord r = bench::playAutomatic(game, choice, firstOnly);
    std::printf("seed %llu, %s, speed %.1f: %s after %zu of %d balls, %.0f game s, %.1f wall s, longest wait %.0f game s\n",
                static_cast<unsigned long long>(seed), letters ? "letters" : std::to_string(balls).c_str(), speed,
                r.finished ? "finished" : r.failure.c_str(), r.order.size(), bench::ballsInPlay(choice), r.gameSeconds,
                r.wallSeconds, r.longestWait);
    std::printf("order:");
    for (int b : r.order) std::printf(" %d", b);
    std::printf("\n");
    if (r.finished) return 0;

    engine::Scene& scene = game.scene();
    engine::Object* frame = scene.find("soporteBombo");
    int shown = 0;
    for (engine::Object* ball : scene.findAllWithTag("bola")) {
        if (!ball->get<engine::RigidBody>()) continue;
        const engine::Vec3 p = frame ? frame->inverseTransformPoint(ball->position()) : ball->position();
        std::printf("  ball %s at (%.2f, %.2f, %.2f), %.2f from the drum's centre\n", ball->name().c_str(), p.x, p.y,
                    p.z, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
        ++shown;
    }
    std::printf("%d balls in play\n", shown);
    return 1;
}
