/*
 * Turns advert text into lists keyed by unit name. load() reads a whole file and hands it to
 * parse(), and the built-in set goes through the same parser, so both obey the same line rules.
 * Lookups return references into the parsed content, so they last only as long as that object
 * does.
 */
#include "engine/adverts/house_advert_content.hpp"

#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"

namespace tombola::engine {
namespace {

std::string_view trim(std::string_view s) {
    const char* ws = " \t\r";
    const size_t b = s.find_first_not_of(ws);
    // A blank line has no first character to find; without this return, substr would throw on
    // npos. Trimming '\r' as well lets files with Windows line endings parse the same.
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

constexpr std::string_view kBuiltIn =
    "house-banner: Tombola - every ball in sight, every number called.\n"
    "house-banner: Play bingo with 75 or 90 balls, or a range of your own.\n"
    "house-fullscreen: Enjoying Tombola? Tell your friends and rate it on its store page.\n"
    "house-fullscreen: Try the letters game: 27 letter balls, called out loud.\n";

}  // namespace

HouseAdvertContent HouseAdvertContent::parse(std::string_view text, std::string_view source) {
    HouseAdvertContent content;
    size_t lineNo = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // Drops the line and its newline. The last line may lack a newline, in which case the rest
        // becomes empty and the loop ends.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNo;
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        // Only the first colon splits, so the text may hold more: "house-fullscreen: Try the
        // letters game: 27 letter balls" keeps "Try the letters game: 27 letter balls" as its
        // advert.
        const size_t colon = line.find(':');
        const std::string_view unit =
            colon == std::string_view::npos ? std::string_view{} : trim(line.substr(0, colon));
        const std::string_view advert =
            colon == std::string_view::npos ? std::string_view{} : trim(line.substr(colon + 1));
        // A missing colon leaves both parts empty, so this one test also catches it. A unit with a
        // blank inside is refused too.
        if (unit.empty() || advert.empty() || unit.find_first_of(" \t") != std::string_view::npos) {
            Log::warning(std::string(source) + ":" + std::to_string(lineNo) +
                         ": not an advert line (\"<unit>: <text>\"); skipped");
            continue;
        }
        content.byUnit_[std::string(unit)].emplace_back(advert);
    }
    return content;
}

HouseAdvertContent HouseAdvertContent::builtIn() { return parse(kBuiltIn, "built-in adverts"); }

HouseAdvertContent HouseAdvertContent::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file that opens is not a failure: the insertion marks `text`, not `in`, as failed,
    // so the result is content with no adverts rather than the built-in set.
    if (!in || in.bad()) {
        Log::info(file.string() + ": no house adverts here; using the built-in ones");
        return builtIn();
    }
    return parse(text.str(), file.string());
}

const std::vector<std::string>& HouseAdvertContent::adverts(std::string_view unit) const {
    // Static, so the reference returned for an unknown unit stays valid after the call.
    static const std::vector<std::string> none;
    auto it = byUnit_.find(unit);
    return it == byUnit_.end() ? none : it->second;
}

size_t HouseAdvertContent::size() const {
    size_t n = 0;
    for (const auto& [unit, list] : byUnit_) n += list.size();
    return n;
}

}  // namespace tombola::engine
