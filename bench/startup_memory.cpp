// Start-up and memory of the tombola binary, headless: the time from the
// process start to the end of the first frame of the start scene, and the
// peak resident memory over a whole 100-ball automatic game at speed 2.
//
//   startup_memory [--runs N] [--no-record]

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_process.hpp"
#include "command_line.hpp"
#include "results_file.hpp"
#include "statistics.hpp"

using namespace tombola;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
    int runs = 10;
    bool record = true;
    bench::CommandLine cli("startup_memory");
    cli.option("--runs", "N", runs, 1);
    cli.flag("--no-record", record, false);
    if (!cli.parse(argc, argv)) return 2;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The process id keeps the scripts and stores of two runs at once apart.
    const fs::path dir =
        fs::temp_directory_path() / ("tombola-startup-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The shortest script that shows a frame: the text printed after it is the mark the parent
    // process waits for and times.
    std::ofstream(dir / "first.scn") << "load inicio\nframes 1\nprint \"first frame\"\n";
    // Sets drum speed 2 and balls 1 to 100 before juego is loaded, since the scene should start
    // with them. The closing text comes last, so finding it in the output shows that the script
    // got to its end.
    std::ofstream(dir / "game.scn")
        << "key timeScalaIni = 1\nkey SaveVelocidad = 2.0\nkey SaveNumeroBolas = 0\n"
           "key SaveBolaSelec = 100\nkey SaveBolaSelecMin = 1\nload juego\nwait 7\n"
           "call Toque.BotonAutomatico\n"
           "wait-until field Cuenco.cuentaBolas >= 100 within 6000\nwait 10\n"
           "expect count tag luz == 100\nprint \"game over\"\n";
    std::vector<double> firstFrame;
    long startRss = 0;
    for (int i = 0; i < runs; ++i) {
        // A fresh store each time: the first start of a new install.
        fs::remove(dir / "s.db");
        bench::AppProcess app(TOMBOLA_BINARY, dir / "first.scn", dir / "s.db", 1);
        // When the mark does not show up in time, the process's own output is printed as the only
        // clue to why, and no figures are recorded.
        if (!app.waitForOutput("first frame", 60)) {
            std::fprintf(stderr, "no first frame:\n%s\n", app.wait(5).output.c_str());
            return 1;
        }
        firstFrame.push_back(app.outputTime("first frame"));
        auto e = app.wait(30);
        // Keeps the highest peak of all the start-up runs, in KB, while the times are kept one by
        // one for the median.
        startRss = std::max(startRss, e.maxRssKb);
    }
    // The game gets a store file of its own, so nothing saved by the start-up runs reaches it.
    bench::AppProcess game(TOMBOLA_BINARY, dir / "game.scn", dir / "g.db", 21);
    auto e = game.wait(3600);
    fs::remove_all(dir);
    // All three are needed: a signal leaves no meaningful exit code, and a clean exit alone would
    // not show that the script ran through.
    const bool gameOk =
        !e.signalled && e.code == 0 && e.output.find("game over") != std::string::npos;
    // Quantile 1.0 is the slowest run. With the default 10 runs the median is the fifth fastest,
    // not a mean of the middle two.
    const double med = bench::quantile(firstFrame, 0.5), worst = bench::quantile(firstFrame, 1.0);
    // The peak comes in KB, so the 200 MB target stands for 204800 KB.
    const double peakMb = static_cast<double>(e.maxRssKb) / 1024.0;
    std::printf(
        "start-up to the first frame, headless: median %.3f s, worst %.3f s (%d runs); peak %.1f "
        "MB\n",
        med, worst, runs, static_cast<double>(startRss) / 1024.0);
    std::printf(
        "100-ball automatic game: %s in %.1f s wall, peak memory %.1f MB (target <= 200 MB)\n",
        gameOk ? "finished" : "FAILED", e.wallSeconds, peakMb);
    if (!gameOk) std::printf("%s\n", e.output.c_str());
    if (record) {
        char buf[300];
        std::snprintf(buf, sizeof buf,
                      "first frame headless median %.3f s worst %.3f s | peak memory 100-ball game "
                      "%.1f MB%s (target "
                      "<= 200 MB), at start %.1f MB",
                      med, worst, peakMb, gameOk ? "" : " (game FAILED)",
                      static_cast<double>(startRss) / 1024.0);
        bench::ResultsFile::append("startup_memory", buf);
    }
    // The game's outcome and its peak memory decide the exit status; the start-up times are only
    // reported.
    return gameOk && peakMb <= 200 ? 0 : 1;
}
