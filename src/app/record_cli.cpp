/*
 * Exports recorded games as CSV or JSON and checks a JSON export by replaying its draws. The first
 * argument picks the command, and the handler's exit code goes back to main, which ends with it
 * before the ordinary flags are parsed. Wrong usage gives 2, and a file or game that cannot be
 * found, read or written gives 1. Export reads games through a journal on the settings store,
 * formats them into one text and sends that to stdout or a folder; verify goes the other way, from
 * file text to records to one verdict per game.
 */
#include "app/record_cli.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/draw_verifier.hpp"
#include "engine/core/log.hpp"
#include "engine/store/settings_store.hpp"
#include "record/game_recorder.hpp"
#include "record/record_file.hpp"
#include "record/record_format.hpp"
#include "record/record_journal.hpp"

namespace tombola::app {

namespace fs = std::filesystem;

const char* RecordCli::exportUsage() {
    return "usage: tombola export --format csv|json [--game ID] [--store PATH] [--to FOLDER]";
}
const char* RecordCli::verifyUsage() { return "usage: tombola verify FILE.json"; }

std::optional<int> RecordCli::run(const std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    if (args[0] == "export") return exportGames(args);
    if (args[0] == "verify") return verifyFile(args);
    // Anything else belongs to the ordinary command line, which main parses next from the same
    // arguments.
    return std::nullopt;
}

int RecordCli::exportGames(const std::vector<std::string>& args) {
    std::string format, store, to;
    long long game = 0;
    bool toFolder = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A flag standing last has no value, so it matches none of the branches below and is
        // reported as not taken.
        const bool hasValue = i + 1 < args.size();
        if (a == "--format" && hasValue) {
            format = args[++i];
        } else if (a == "--store" && hasValue) {
            store = args[++i];
        } else if (a == "--to" && hasValue) {
            to = args[++i];
            toFolder = true;
        } else if (a == "--game" && hasValue) {
            const std::string& v = args[++i];
            const auto r = std::from_chars(v.data(), v.data() + v.size(), game);
            // from_chars stops at the first character it cannot use: "12x" yields 12 with r.ptr
            // short of the end, so the end is checked too. Too large a number sets r.ec. Zero is
            // refused because 0 means every game further down.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || game <= 0) {
                std::fprintf(stderr, "tombola: --game takes a game number, not \"%s\"\n%s\n",
                             v.c_str(), exportUsage());
                return 2;
            }
        } else {
            std::fprintf(stderr, "tombola: export does not take \"%s\"\n%s\n", a.c_str(),
                         exportUsage());
            return 2;
        }
    }
    // Also catches a missing --format, which leaves the string empty.
    if (format != "csv" && format != "json") {
        std::fprintf(stderr, "tombola: export needs --format csv or --format json\n%s\n",
                     exportUsage());
        return 2;
    }
    const fs::path path = store.empty() ? engine::defaultStorePath() : fs::path(store);
    std::error_code ec;
    // With an error_code, exists reports a path it cannot examine as absent instead of throwing.
    if (path.empty() || !fs::exists(path, ec)) {
        std::fprintf(stderr, "tombola: no settings database at %s, so no games to export\n",
                     path.string().c_str());
        return 1;
    }
    auto st = engine::SettingsStore::open(path);
    record::RecordJournal journal(*st);
    std::vector<record::GameRecord> games;
    if (game > 0) {
        auto g = journal.load(game);
        if (!g) {
            std::fprintf(stderr, "tombola: %s holds no game %lld\n", path.string().c_str(), game);
            return 1;
        }
        games.push_back(std::move(*g));
    } else {
        // Oldest first in a file, as a spreadsheet reads down the games.
        const int n = journal.count();
        // The list comes newest first, so it is walked backwards; a listed game that does not load
        // is left out.
        auto list = journal.list(0, n);
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (auto g = journal.load(it->id)) games.push_back(std::move(*g));
    }
    const std::string text =
        format == "csv" ? record::RecordFormat::csv(games) : record::RecordFormat::json(games);
    // toFolder is kept apart from the folder's name: --to with an empty value still writes a file,
    // in the documents folder.
    if (!toFolder) {
        std::cout << text;
        // Output is buffered, so a failed write may show only at the flush; the stream's state is
        // read after it.
        std::cout.flush();
        return std::cout ? 0 : 1;
    }
    const auto w =
        record::RecordFile::write(to.empty() ? record::RecordFile::documentsFolder() : fs::path(to),
                                  record::RecordFile::fileName(game, format), text);
    if (!w.error.empty()) {
        std::fprintf(stderr, "tombola: %s\n", w.error.c_str());
        return 1;
    }
    std::printf("exported to %s\n", w.path.string().c_str());
    return 0;
}

int RecordCli::verifyFile(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "tombola: %s\n", verifyUsage());
        return 2;
    }
    const std::string& file = args[1];
    // Binary mode hands the parser the file's bytes without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tombola: cannot read %s\n", file.c_str());
        return 1;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    const auto parsed = record::RecordFormat::parseJson(buf.str(), file);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tombola: %s\n", parsed.error.c_str());
        return 1;
    }
    if (parsed.games.empty()) {
        std::fprintf(stderr, "tombola: %s holds no game\n", file.c_str());
        return 1;
    }
    // Set before the first replay, so that log lines do not mix with the report.
    engine::Log::setQuiet(true);
    int code = 0;
    const std::string build = record::GameRecorder::thisBuild();
    for (const record::GameRecord& g : parsed.games) {
        if (parsed.games.size() > 1)
            std::printf("game %lld (%s, %s)\n", static_cast<long long>(g.id), g.startedUtc.c_str(),
                        g.ballSet.c_str());
        const auto r = DrawVerifier::verify(g, build);
        // Without a matching commitment the ball-by-ball comparison is not printed; the loop still
        // goes on to the remaining games.
        if (!r.commitmentMatches) {
            std::fprintf(stderr, "tombola: %s\n", r.message.c_str());
            code = std::max(code, r.exitCode());
            continue;
        }
        std::printf("commitment %s: matches the seed, build and settings\n", g.commitment.c_str());
        for (const auto& c : r.balls) {
            // A replayed value of 0 means the replay had no ball at that position and is printed
            // as "none".
            if (c.matches())
                std::printf("ball %d: %d matches\n", c.position, c.recorded);
            else
                std::printf("ball %d: %d on record, the replay drew %s: DIFFERS\n", c.position,
                            c.recorded, c.replayed ? std::to_string(c.replayed).c_str() : "none");
        }
        std::printf("%s\n", r.message.c_str());
        // The highest code wins, so a later game that matches cannot hide an earlier one that did
        // not.
        code = std::max(code, r.exitCode());
    }
    return code;
}

}  // namespace tombola::app
