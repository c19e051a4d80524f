#pragma once

#include <functional>
#include <string>

namespace tombola::engine {

// Where the audio code reports trouble from outside input (missing sound device,
// unreadable voice files): one line per problem. Injected rather than global so
// the app can route it to its own log and tests can capture it.
using AudioLog = std::function<void(const std::string& line)>;

// Writes each line to stderr; the default when no log is given.
AudioLog stderrAudioLog();

}  // namespace tombola::engine
