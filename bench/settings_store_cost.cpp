// Settings store cost on a real file: one durable write, a batch of 104
// writes (a whole draw's worth: 101 drawn-ball keys and the counters), and a
// cold open of a full store by a fresh store object.
//
//   settings_store_cost [--no-record]

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "command_line.hpp"
#include "core/keys.hpp"
#include "engine/store/settings_store.hpp"
#include "results_file.hpp"
#include "statistics.hpp"

using namespace tombola;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
// Handed to each open as its message callback and drops the text, so nothing but the benchmark's
// own lines is printed.
auto quiet = [](std::string_view) {};
}  // namespace

int main(int argc, char** argv) {
    bool record = true;
    bench::CommandLine cli("settings_store_cost");
    cli.flag("--no-record", record, false);
    if (!cli.parse(argc, argv)) return 2;
    // The process id in the name keeps two benchmarks running at once out of each other's file.
    const fs::path dir =
        fs::temp_directory_path() / ("tombola-store-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "settings.db";
    std::vector<double> single, batch, open;
    {
        // This store lives only inside the block, so it is gone before the cold opens below start
        // on the same file.
        auto store = engine::SettingsStore::open(file, quiet);
        if (!store->persistent()) {
            std::fprintf(stderr, "the store at %s is not persistent\n", file.c_str());
            return 1;
        }
        for (int i = 0; i < 2000; ++i) {
            auto t0 = Clock::now();
            // The value changes with i, so no write repeats what the key already holds.
            store->setInt(keys::ContinuaNumeroBolas, i);
            single.push_back(ms(Clock::now() - t0));
        }
        for (int i = 0; i < 300; ++i) {
            auto t0 = Clock::now();
            store->batch([&](engine::SettingsStore::Batch& b) {
                // These 101 keys and the three below make the 104 writes. The parity flips each
                // key from one batch to the next: key 0 gets 0 when i is 0 and 1 when i is 1. In
                // the last batch, i = 299, key 100 gets 399 % 2 = 1, which the reopen check relies
                // on.
                for (int n = 0; n <= 100; ++n) b.setInt(keys::ContinuaNumero(n), (i + n) % 2);
                b.setInt(keys::ContinuaUltima, i);
                b.setInt(keys::ContinuaNumeroBolas, i + 1);
                b.setInt(keys::SaveBtnContinua, i % 2);
            });
            batch.push_back(ms(Clock::now() - t0));
        }
        // Gives the fixed keys a value of their own kind, so the opens read a full store. It must
        // come after the batches: they leave ContinuaUltima at 299, and the check below expects
        // the 3 written here.
        for (const auto& k : keys::fixed_keys)
            if (k.kind == keys::Kind::Int)
                store->setInt(k.name, 3);
            else
                store->setFloat(k.name, 0.5f);
    }
    for (int i = 0; i < 200; ++i) {
        auto t0 = Clock::now();
        auto store = engine::SettingsStore::open(file, quiet);
        // The time is taken before the values are read back, so the figure is for the open alone.
        open.push_back(ms(Clock::now() - t0));
        if (store->getInt(keys::ContinuaNumero(100)) != 1 ||
            store->getInt(keys::ContinuaUltima) != 3) {
            std::fprintf(stderr, "a reopened store lost a write\n");
            return 1;
        }
    }
    fs::remove_all(dir);
    const double sMed = bench::quantile(single, 0.5), sP99 = bench::quantile(single, 0.99);
    // With 300 batches the p99 is the 297th fastest, so up to three slow outliers do not decide
    // the result.
    const double bMed = bench::quantile(batch, 0.5), bP99 = bench::quantile(batch, 0.99);
    const double oMed = bench::quantile(open, 0.5), oP99 = bench::quantile(open, 0.99);
    std::printf("settings store on %s\n", dir.parent_path().c_str());
    std::printf("  one durable write: median %.3f ms, p99 %.3f ms (%zu writes)\n", sMed, sP99,
                single.size());
    std::printf("  batch of 104 writes: median %.3f ms, p99 %.3f ms (target <= 5 ms)\n", bMed,
                bP99);
    std::printf("  open of a full store: median %.3f ms, p99 %.3f ms\n", oMed, oP99);
    if (record) {
        char buf[300];
        std::snprintf(buf, sizeof buf,
                      "write median %.3f ms p99 %.3f ms | batch of 104 median %.3f ms p99 %.3f ms "
                      "(target <= 5 ms) | "
                      "open median %.3f ms p99 %.3f ms",
                      sMed, sP99, bMed, bP99, oMed, oP99);
        bench::ResultsFile::append("settings_store", buf);
    }
    // Only the batch has a target; the single write and the open are reported without affecting
    // the exit status.
    return bP99 <= 5.0 ? 0 : 1;
}
