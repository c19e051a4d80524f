#include "engine/core/log.hpp"

#include <cstdio>
#include <mutex>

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

void Log::write(LogLevel level, std::string_view message) {
    std::lock_guard lock(sinkMutex());
    if (level == LogLevel::Info && quietFlag()) return;
    if (currentSink()) {
        currentSink()(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
    std::fprintf(stderr, "tombola: %s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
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
