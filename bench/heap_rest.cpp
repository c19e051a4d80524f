// How soon the heap in the stopped drum comes to rest, and what it keeps
// until then. For each ball set and seed, a game of the game scene headless
// (1/60 s frames, drum speed 1): the balls poured and the lid closed, the
// game seconds until the world is at rest; then one ball called by hand and
// shown at the camera, the seconds from then until the world rests again,
// and that it stays at rest (no physics step for 10 s). While the heap
// settles: the fastest ball's speed (m/s) in the last second before the
// rest, and the largest distance and angle any ball moved over each second.
// A ball is 1 m across; at 1280x720 the drum shows it about 28 pixels wide.
//
//   heap_rest [--sets 75,90,100,letters] [--seeds N] [--limit S] [--threads N] [--no-record]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "auto_game.hpp"
#include "command_line.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/bodies/rigid_body.hpp"
#include "engine/bodies/scene_physics.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "headless_game.hpp"
#include "parallel_runs.hpp"
#include "results_file.hpp"
#include "statistics.hpp"

using namespace tombola;

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

struct Settling {
    double seconds = kNever;   // game seconds until at rest
    float fastest = 0;         // fastest ball in the last second before it
    float move = 0, turn = 0;  // largest per-second move (m) and turn (rad) then
};

struct Run {
    Settling poured, called;
    bool stayed = false;  // no physics step in the 10 s after the second rest
    std::string failure;
};

struct Pose {
    engine::Vec3 position;
    engine::Quat rotation;
};

float turnBetween(engine::Quat a, engine::Quat b) {
    const float d = std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
    return 2.0f * std::acos(std::min(1.0f, d));
}

std::vector<Pose> poses(engine::Scene& scene) {
    std::vector<Pose> out;
    for (auto* c : scene.componentsInOrder()) {
        auto* rb = dynamic_cast<engine::RigidBody*>(c);
        if (!rb || rb->isKinematic() || !rb->object().activeInHierarchy()) continue;
        out.push_back({rb->object().position(), rb->object().rotation()});
    }
    return out;
}

// Frames until the physics rests or `limit` game seconds pass.
Settling settle(bench::HeadlessGame& game, double limit) {
    Settling s;
    auto* physics = game.scene().system<engine::ScenePhysics>();
    const double t0 = game.scene().time();
    std::vector<Pose> from = poses(game.scene());
    float fastest = 0, move = 0, turn = 0;
    for (int f = 1; game.scene().time() - t0 < limit; ++f) {
        game.frame();
        if (physics->atRest()) {
            s.seconds = game.scene().time() - t0;
            return s;
        }
        fastest = std::max(fastest, physics->world().fastestSpeed());
        if (f % 60 != 0) continue;
        const std::vector<Pose> now = poses(game.scene());
        move = turn = 0;
        if (now.size() == from.size())
            for (size_t i = 0; i < now.size(); ++i) {
                move = std::max(move, (now[i].position - from[i].position).length());
                turn = std::max(turn, turnBetween(now[i].rotation, from[i].rotation));
            }
        from = now;
        s.fastest = fastest;
        s.move = move;
        s.turn = turn;
        fastest = 0;
    }
    return s;
}

Run play(const bench::GameChoice& choice, uint64_t seed, double limit) {
    Run r;
    bench::HeadlessGame game(seed);
    bench::storeChoice(game, choice);
    if (!game.load("juego")) return r.failure = "no game scene", r;
    auto* bombo = game.component<Bombo>();
    auto* cuenco = game.component<Cuenco>();
    auto* physics = game.scene().system<engine::ScenePhysics>();
    if (!bombo || !cuenco || !physics) return r.failure = "the scene lacks its parts", r;
    if (!game.runUntil(
            [&] { return bombo->aniBtnCanvas && bombo->aniBtnCanvas->getInteger("botones") >= 1; },
            30))
        return r.failure = "the drum never closed", r;
    r.poured = settle(game, limit);
    bombo->ActivarBombo();
    if (!game.runUntil([&] { return cuenco->moverOn == CarrierPhase::AtCamera; }, 120))
        return r.failure = "no ball reached the camera", r;
    r.called = settle(game, limit);
    const long paused = physics->pausedSteps();
    game.simulate(10);
    r.stayed = physics->atRest() && physics->pausedSteps() - paused >= 10 * 60;
    return r;
}

std::string seconds(double s) {
    if (!std::isfinite(s)) return "never";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f s", s);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 10;
    double limit = 120;
    unsigned threads = std::min(8u, bench::ParallelRuns::cores());
    bool record = true;
    std::string sets = "75,90,100,letters";
    bench::CommandLine cli("heap_rest");
    cli.option("--sets", "75,90,100,letters", sets);
    cli.option("--seeds", "N", seeds, 1);
    cli.option("--limit", "S", limit, 10.0);
    cli.option("--threads", "N", threads, 1);
    cli.flag("--no-record", record, false);
    if (!cli.parse(argc, argv)) return 2;
    std::vector<std::pair<std::string, bench::GameChoice>> choices;
    std::stringstream list(sets);
    for (std::string name; std::getline(list, name, ',');) {
        if (name == "letters")
            choices.push_back({name, {0, 1.0f, true}});
        else if (name == "75" || name == "90" || name == "100")
            choices.push_back({name, {std::stoi(name), 1.0f}});
        else {
            std::fprintf(stderr, "heap_rest: unknown set '%s' (75, 90, 100 or letters)\n",
                         name.c_str());
            return 2;
        }
    }
    const int jobs = static_cast<int>(choices.size()) * seeds;
    std::vector<Run> runs(static_cast<size_t>(jobs));
    bench::ParallelRuns::run(jobs, threads, [&](int j) {
        const auto& c = choices[static_cast<size_t>(j / seeds)].second;
        runs[static_cast<size_t>(j)] = play(c, static_cast<uint64_t>(j % seeds + 1), limit);
    });

    std::string figures = std::to_string(seeds) + " seeds a set, drum speed 1";
    bool ok = true;
    for (size_t c = 0; c < choices.size(); ++c) {
        std::vector<double> poured, called;
        float fastest = 0, move = 0, turn = 0;
        int never = 0, woke = 0;
        for (int s = 0; s < seeds; ++s) {
            const Run& r = runs[c * static_cast<size_t>(seeds) + static_cast<size_t>(s)];
            const std::string& name = choices[c].first;
            if (!r.failure.empty()) {
                std::printf("%s seed %d: FAILED %s\n", name.c_str(), s + 1, r.failure.c_str());
                ok = false;
                continue;
            }
            std::printf(
                "%s seed %d: poured, at rest after %s (last second: fastest %.3f m/s, moved %.4f "
                "m, turned %.3f rad); called, at rest after %s (%.3f m/s, %.4f m, %.3f rad)%s\n",
                name.c_str(), s + 1, seconds(r.poured.seconds).c_str(), r.poured.fastest,
                r.poured.move, r.poured.turn, seconds(r.called.seconds).c_str(), r.called.fastest,
                r.called.move, r.called.turn, r.stayed ? "" : "; WOKE AGAIN");
            for (const Settling* st : {&r.poured, &r.called}) {
                if (std::isfinite(st->seconds))
                    (st == &r.poured ? poured : called).push_back(st->seconds);
                else
                    ++never;
                fastest = std::max(fastest, st->fastest);
                move = std::max(move, st->move);
                turn = std::max(turn, st->turn);
            }
            woke += r.stayed ? 0 : 1;
        }
        auto median = [](std::vector<double> v) {
            return v.empty() ? kNever : bench::quantile(std::move(v), 0.5);
        };
        auto worst = [](const std::vector<double>& v) {
            return v.empty() ? kNever : *std::max_element(v.begin(), v.end());
        };
        char buf[400];
        std::snprintf(buf, sizeof buf,
                      " | %s at rest after pour median %s worst %s, after a call median %s worst "
                      "%s, never %d, woke %d; last second before: fastest %.2f m/s, moved %.3f "
                      "m, turned %.2f rad",
                      choices[c].first.c_str(), seconds(median(poured)).c_str(),
                      seconds(worst(poured)).c_str(), seconds(median(called)).c_str(),
                      seconds(worst(called)).c_str(), never, woke, fastest, move, turn);
        std::printf("%s\n", buf + 3);
        figures += buf;
        ok = ok && never == 0 && woke == 0;
    }
    figures += " | limit " + seconds(limit);
    if (record) bench::ResultsFile::append("heap_rest", figures);
    return ok ? 0 : 1;
}
