#include "engine/ui/text.hpp"

namespace tombola::engine {

std::string drawnContent(const Text& text) {
    if (!text.across) return text.content;
    // One letter to a line, an empty line between words: a line break
    // joins, two make a space.
    std::string out;
    out.reserve(text.content.size());
    const std::string& c = text.content;
    for (size_t i = 0; i < c.size(); ++i) {
        if (c[i] != '\n') {
            out += c[i];
            continue;
        }
        size_t j = i;
        while (j + 1 < c.size() && c[j + 1] == '\n') ++j;
        if (j > i && !out.empty() && j + 1 < c.size()) out += ' ';
        i = j;
    }
    return out;
}

}  // namespace tombola::engine
