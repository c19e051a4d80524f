// Soak: automatic games one after another in one process. After each game
// (at its end, the same state every time) the resident memory, the live
// sequences and the scene's objects are taken; from the second game on they
// must stay flat: memory within 5 %, sequences and objects equal.
//
//   soak [--games N] [--balls N] [--no-record]

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "auto_game.hpp"
#include "command_line.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "headless_game.hpp"
#include "results_file.hpp"

using namespace tombola;

namespace {

// The second field of statm is the resident size in pages, so it is multiplied by the page size:
// 25600 pages of 4096 bytes are 100 MB. The first field is read only to get past it.
double residentMb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Counts the object itself and then its whole subtree, so a leaf gives 1 and a parent with two
// leaves gives 3.
size_t objectsUnder(const engine::Object& o) {
    size_t n = 1;
    for (auto& c : o.children()) n += objectsUnder(*c);
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    int games = 10, balls = 30;
    bool record = true;
    bench::CommandLine cli("soak");
    // At least 2, because the second game's sample is the baseline and is read without a further
    // check.
    cli.option("--games", "N", games, 2);
    cli.option("--balls", "N", balls, 2, 100);
    cli.flag("--no-record", record, false);
    if (!cli.parse(argc, argv)) return 2;
    // Line buffering shows each game's line as it ends, even when the output goes to a pipe or a
    // file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    engine::Log::setSink([](engine::LogLevel, std::string_view) {});
    // One game object serves every round. Making a new one inside the loop would throw away the
    // very leftovers the soak is looking for.
    bench::HeadlessGame game(77);
    struct Sample {
        double mb = 0;
        size_t sequences = 0, objects = 0;
        bool finished = false;
    };
    std::vector<Sample> samples;
    for (int g = 0; g < games; ++g) {
        auto r = bench::playAutomatic(game, {balls, 2.0f});
        Sample s;
        s.finished = r.finished;
        s.mb = residentMb();
        s.sequences = game.scene().scheduler().liveCount();
        s.objects = objectsUnder(game.scene().root());
        samples.push_back(s);
        std::printf(
            "  game %d: %s, %zu balls in %.0f s wall; %.1f MB resident, %zu live sequences, %zu "
            "objects\n",
            g + 1, r.finished ? "finished" : r.failure.c_str(), r.order.size(), r.wallSeconds, s.mb,
            s.sequences, s.objects);
    }
    // Measuring from the second game keeps what the first one sets up once and holds on to from
    // counting as growth.
    const Sample& base = samples[1];
    double worstGrowth = 0;
    bool flat = true;
    for (size_t g = 1; g < samples.size(); ++g) {
        // Starts from 0 and keeps the maximum, so memory that shrinks is not a fault. From a base
        // of 100 MB, 104 MB gives 0.04 and passes, while 106 MB gives 0.06 and fails.
        worstGrowth = std::max(worstGrowth, (samples[g].mb - base.mb) / base.mb);
        // Counts are compared for equality, with no tolerance: a single extra sequence or object
        // after any later game makes the run not flat, and a later good game cannot undo it.
        flat = flat && samples[g].finished && samples[g].sequences == base.sequences &&
               samples[g].objects == base.objects;
    }
    // The first game still has to finish, though its figures are not compared.
    flat = flat && samples[0].finished && worstGrowth <= 0.05;
    std::printf(
        "soak: %d games of %d balls, memory %.1f MB after game 2, %+.1f %% at most after (target "
        "within 5 %%), "
        "sequences %zu, objects %zu: %s\n",
        games, balls, base.mb, 100 * worstGrowth, base.sequences, base.objects,
        flat ? "flat" : "NOT FLAT");
    if (record) {
        char buf[240];
        std::snprintf(buf, sizeof buf,
                      "%d games of %d balls | memory %.1f MB, growth %+.1f %% (target within 5 %%) "
                      "| sequences %zu, "
                      "objects %zu after every game | %s",
                      games, balls, base.mb, 100 * worstGrowth, base.sequences, base.objects,
                      flat ? "flat" : "NOT FLAT");
        bench::ResultsFile::append("soak", buf);
    }
    return flat ? 0 : 1;
}
