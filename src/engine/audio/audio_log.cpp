/*
 * Default log sink, writing each line to stderr with a newline.
 */
#include "audio_log.hpp"

#include <cstdio>

namespace tombola::engine {

AudioLog stderrAudioLog() {
    return [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

}  // namespace tombola::engine
