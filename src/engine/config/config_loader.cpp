/*
 * Reads the settings file into an AppConfig that starts out with the defaults. loadForApp picks
 * the path, load reads the file under a size limit, and parse walks AppConfig::keys() and
 * overwrites a field only when its value passes the checks. Problems are logged as warnings with
 * their place in the file, and the field concerned keeps its default. Names that are not in the
 * list are gathered into one warning at the end.
 */
#include "engine/config/config_loader.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/config/config_path.hpp"
#include "engine/core/bounded_file.hpp"
#include "engine/core/log.hpp"
#include "engine/system/url_opener.hpp"

namespace tombola::engine {
namespace {

// Gives "name:line:column", such as "tombola.toml:3:5"; a line or column of 0 means unknown and is
// left out.
std::string where(std::string_view source, const toml::source_region& region) {
    std::string s(source);
    if (region.begin.line > 0) {
        s += ":" + std::to_string(region.begin.line);
        if (region.begin.column > 0) s += ":" + std::to_string(region.begin.column);
    }
    return s;
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Line `n` (from 1) of `text`, trimmed and kept short, to show where a parse
// error is; it names the key when the line has one.
std::string lineText(std::string_view text, uint32_t n) {
    size_t start = 0;
    // Each pass moves start just past the next newline, so n = 3 skips two of them. Running out of
    // newlines leaves npos, which gives an empty result below.
    for (uint32_t i = 1; i < n && start != std::string_view::npos; ++i) {
        start = text.find('\n', start);
        if (start != std::string_view::npos) ++start;
    }
    if (start == std::string_view::npos || start >= text.size()) return {};
    // On a last line without a newline, find returns npos and the length comes out too large,
    // which substr cuts to the end of the text.
    std::string_view line = text.substr(start, text.find('\n', start) - start);
    // Control characters such as tabs and carriage returns become spaces, which keeps the log
    // message on one line; the loops below then trim both ends.
    std::string out;
    for (char c : line.substr(0, 60))
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    while (!out.empty() && out.front() == ' ') out.erase(out.begin());
    return out;
}

bool knownTable(std::string_view name) {
    for (const auto& k : AppConfig::keys())
        if (k.table == name) return true;
    return false;
}

bool knownKey(std::string_view table, std::string_view name) {
    for (const auto& k : AppConfig::keys())
        if (k.table == table && k.name == name) return true;
    return false;
}

void reportUnknown(std::string_view source, const toml::table& root) {
    // Named in the order they appear in the file.
    std::vector<std::pair<uint32_t, std::string>> unknown;
    auto add = [&](std::string name, const toml::node& node) {
        unknown.emplace_back(node.source().begin.line, std::move(name));
    };
    for (const auto& [key, node] : root) {
        const std::string table(key.str());
        if (!knownTable(table)) {
            // An unknown table is named once, without its keys.
            add(table, node);
            continue;
        }
        // A known name that does not hold a table is passed over here, since parse has already
        // warned about it.
        if (const toml::table* t = node.as_table())
            for (const auto& [inner, innerNode] : *t)
                if (!knownKey(table, inner.str()))
                    add(table + "." + std::string(inner.str()), innerNode);
    }
    if (unknown.empty()) return;
    // A toml++ table is walked in key order, not file order, hence the sort by line. Being stable,
    // it leaves names on the same line in the order they were found.
    std::stable_sort(unknown.begin(), unknown.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string names;
    for (const auto& [line, name] : unknown) {
        if (!names.empty()) names += ", ";
        names += name;
        if (line > 0) names += " (line " + std::to_string(line) + ")";
    }
    Log::warning(std::string(source) + ": unknown settings ignored: " + names);
}

}  // namespace

AppConfig ConfigLoader::parse(std::string_view text, std::string_view source) {
    AppConfig config;
    toml::table root;
    try {
        root = toml::parse(text, source);
    } catch (const toml::parse_error& err) {
        // A syntax error anywhere gives up the whole file, so settings above the bad line are not
        // used either.
        const std::string line = lineText(text, err.source().begin.line);
        Log::warning(where(source, err.source()) + ": not a valid settings file (" +
                     std::string(err.description()) +
                     (line.empty() ? "" : ", at \"" + line + "\"") + "); using the defaults");
        return config;
    }

    // Tables already reported. Several keys can share one: if links is not a table, its three keys
    // give one warning, because insert reports success only the first time.
    std::set<std::string, std::less<>> badTables;
    for (const AppConfig::Key& k : AppConfig::keys()) {
        const toml::node* tableNode = root.get(k.table);
        if (!tableNode) continue;
        const toml::table* table = tableNode->as_table();
        if (!table) {
            if (badTables.insert(std::string(k.table)).second)
                Log::warning(where(source, tableNode->source()) + ": [" + std::string(k.table) +
                             "] must be a table; using the defaults for its settings");
            continue;
        }
        const toml::node* value = table->get(k.name);
        if (!value) continue;
        // Still holds the default at this point, which is why the warnings below can quote it.
        std::string& field = k.field(config);
        const std::string key = std::string(k.table) + "." + std::string(k.name);
        const auto* str = value->as_string();
        if (!str) {
            Log::warning(where(source, value->source()) + ": " + key +
                         " must be a string; keeping the default " + inQuotes(field));
            continue;
        }
        // An empty connection-test address turns the connection watch off.
        const bool switchedOff =
            str->get().empty() && k.table == "network" && k.name == "connection_test_url";
        if (k.webAddress && !switchedOff && !UrlOpener::isWebAddress(str->get())) {
            Log::warning(where(source, value->source()) + ": " + key +
                         " must be an http or https address; keeping the default " +
                         inQuotes(field));
            continue;
        }
        field = str->get();
    }
    // Runs after the loop, so warnings about known settings come before the one about unknown
    // names.
    reportUnknown(source, root);
    return config;
}

AppConfig ConfigLoader::load(const std::filesystem::path& file, bool required) {
    BoundedFile::Result read = BoundedFile::read(file, kMaxFileBytes);
    // Tested before ok(), so that a missing file gets its own treatment and not the general read
    // warning.
    if (read.missing) {
        // No file at the usual place is the ordinary case: the defaults, quietly.
        if (required) Log::warning(file.string() + ": settings file not found; using the defaults");
        return {};
    }
    if (!read.ok()) {
        Log::warning(file.string() + ": settings file could not be read (" + read.error +
                     "); using the defaults");
        return {};
    }
    return parse(read.bytes, file.string());
}

AppConfig ConfigLoader::loadForApp(const std::optional<std::filesystem::path>& override,
                                   const Environment& env) {
    const auto path = ConfigPath::resolve(override, env);
    if (!path) {
        Log::info("no home folder to look for settings in; using the defaults");
        return {};
    }
    // Only a path the caller gave must exist. An empty override counts as none, so a missing file
    // then passes without a warning.
    return load(*path, override && !override->empty());
}

}  // namespace tombola::engine
