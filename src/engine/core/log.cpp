/*
 * Cuts a message to the line limit and hands it to the installed sink, or to stderr when there is
 * none. One mutex guards the sink and the quiet flag and stays held while the sink runs, so a sink
 * must not call back into Log.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <mutex>
#include <string>

namespace tombola::engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}

bool& quietFlag() {
    static bool quiet = false;
    return quiet;
}

}  // namespace

// With 1500 bytes and a three-byte character starting at byte 999, cut steps from 1000 back to 999
// and the suffix says 501 more bytes. The suffix comes on top of the limit.
std::string Log::capped(std::string_view message) {
    if (message.size() <= kMaxLineBytes) return std::string(message);
    size_t cut = kMaxLineBytes;
    // Back to the start of a UTF-8 character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
    return std::string(message.substr(0, cut)) + "... (" + std::to_string(message.size() - cut) +
           " more bytes)";
}

void Log::write(LogLevel level, std::string_view full) {
    std::lock_guard lock(sinkMutex());
    if (level == LogLevel::Info && quietFlag()) return;
    const std::string line = capped(full);
    const std::string_view message = line;
    if (currentSink()) {
        // The view points into `line`, so a sink that keeps the text must copy it.
        currentSink()(level, message);
        return;
    }
    const char* prefix =
        level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
    std::fprintf(stderr, "tombola: %s%.*s\n", prefix, static_cast<int>(message.size()),
                 message.data());
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    Sink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

void Log::setQuiet(bool quiet) {
    std::lock_guard lock(sinkMutex());
    quietFlag() = quiet;
}

}  // namespace tombola::engine
