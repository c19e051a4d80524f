#pragma once
// Tokens of one scenario line: words and quoted texts ("\n" in a quoted text
// is a line break, \" a quote). '#' outside quotes starts a comment.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tombola::engine {

struct ScriptToken {
    std::string text;
    bool quoted = false;
};

struct ScriptLine {
    int number = 0;
    std::string source;  // the line as written, for messages
    std::vector<ScriptToken> tokens;
};

// Splits a line; on a syntax error (an unclosed quote) returns nullopt and
// sets `error`.
std::optional<std::vector<ScriptToken>> tokenizeScriptLine(std::string_view line,
                                                           std::string& error);

}  // namespace tombola::engine
