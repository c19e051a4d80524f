/*
 * Splits one script line into words and quoted texts, marking the quoted ones so that the
 * expression parser can tell a text from a number or keyword.
 */
#include "engine/script/script_line.hpp"

#include <cctype>

namespace tombola::engine {

// A blank or comment-only line gives an empty list; nullopt is kept for an unclosed quote.
std::optional<std::vector<ScriptToken>> tokenizeScriptLine(std::string_view line,
                                                           std::string& error) {
    std::vector<ScriptToken> out;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // Only a # at the start of a word opens a comment; in a#b or inside quotes it is ordinary
        // text.
        if (c == '#') break;
        ScriptToken tok;
        if (c == '"') {
            tok.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i];
                // \n becomes a newline and other escaped characters stand for themselves, which
                // lets \" sit inside a text.
                if (d == '\\' && i + 1 < line.size()) {
                    char e = line[i + 1];
                    tok.text += e == 'n' ? '\n' : e;
                    i += 2;
                    continue;
                }
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                tok.text += d;
                ++i;
            }
            if (!closed) {
                error = "unclosed quote";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                tok.text += line[i++];
        }
        out.push_back(std::move(tok));
    }
    return out;
}

}  // namespace tombola::engine
