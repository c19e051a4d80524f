// Verify of a whole game: a 90-ball automatic game is played on record (the
// automatic-play button pressed as a person would), exported to JSON, and
// the export read back and replayed headless by the verifier, as
// `tombola verify` does. Reports the wall seconds of the read and replay.
//
//   verify_game [--runs N] [--balls 75|90|100] [--no-record]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/draw_verifier.hpp"
#include "auto_game.hpp"
#include "command_line.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/core/animator.hpp"
#include "engine/ui/button.hpp"
#include "headless_game.hpp"
#include "record/game_recorder.hpp"
#include "record/record_format.hpp"
#include "results_file.hpp"

using namespace tombola;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
    int runs = 3, balls = 90;
    bool record = true;
    bench::CommandLine cli("verify_game");
    cli.option("--runs", "N", runs, 1, 20);
    cli.option("--balls", "N", balls, 75, 100);
    cli.flag("--no-record", record, false);
    if (!cli.parse(argc, argv)) return 2;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const fs::path dir =
        fs::temp_directory_path() / ("tombola-verify-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);

    std::string json;
    double gameSeconds = 0;
    {
        // The game lives only in this block. What leaves it is the JSON text and the game time, so
        // the replay has nothing else of the played game to lean on.
        bench::HeadlessGame game(90210, dir / "settings.db");
        bench::storeChoice(game, bench::GameChoice{balls, 2.0f, false});
        if (!game.load("juego")) return 1;
        auto* bombo = game.component<Bombo>();
        // The button is pressed only once the canvas animator's botones value has reached 1. The
        // pointer is tested first because the animator may not be set yet.
        game.runUntil(
            [&] { return bombo->aniBtnCanvas && bombo->aniBtnCanvas->getInteger("botones") >= 1; },
            30);
        if (!game.find("btnAutoImg")->get<engine::Button>()->press()) return 1;
        // The limit grows with the size of the game, 300 for each ball: 27000 for 90 balls.
        if (!game.runUntil([&] { return Cuenco::cuentaBolas >= balls; }, 300.0 * balls)) {
            std::printf("verify_game: the game did not finish\n");
            return 1;
        }
        // The game runs on after the last ball before its record is loaded, because a record not
        // marked finished is refused below.
        game.simulate(10);
        gameSeconds = game.scene().time();
        auto rec = game.recorder()->journal().load(game.recorder()->currentGame());
        if (!rec || !rec->finished) return 1;
        // The export takes a list of games; this one holds a single record, which the replay picks
        // out again at index 0.
        json = record::RecordFormat::json({*rec});
    }
    std::vector<double> wall;
    int verified = 0;
    for (int i = 0; i < runs; ++i) {
        // Both the parsing and the replay fall inside the timed span, while writing the JSON was
        // done once beforehand and is not counted.
        const auto t0 = std::chrono::steady_clock::now();
        const auto parsed = record::RecordFormat::parseJson(json, "game.json");
        const auto r =
            app::DrawVerifier::verify(parsed.games.at(0), record::GameRecorder::thisBuild());
        wall.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        // A refused game gives -1, which no ball count can equal. A verified one gives its number
        // of balls, so a record of 89 balls does not pass for a 90-ball game either.
        verified = r.verdict == app::DrawVerifier::Result::Verdict::Verified
                       ? static_cast<int>(r.balls.size())
                       : -1;
        std::printf("  run %d: %s in %.2f wall s\n", i + 1, r.message.c_str(), wall.back());
    }
    fs::remove_all(dir);
    std::sort(wall.begin(), wall.end());
    // With 3 runs this is the middle one, index 1; with 4 it is index 2, the slower of the middle
    // two. The option's minimum of 1 keeps the list from being empty.
    const double median = wall[wall.size() / 2];
    std::printf(
        "verify of a whole %d-ball game (%.0f game s, %zu KB of JSON): %.2f wall s (median of "
        "%d)\n",
        balls, gameSeconds, json.size() / 1024, median, runs);
    char figures[200];
    std::snprintf(figures, sizeof figures,
                  "%d-ball game of %.0f game s | %s | verify %.2f wall s (median of %d)", balls,
                  gameSeconds, verified == balls ? "verified" : "NOT VERIFIED", median, runs);
    if (record) bench::ResultsFile::append("verify_game", figures);
    // Only the verdict and the ball count decide the exit status; the wall time has no target
    // here.
    return verified == balls ? 0 : 1;
}
