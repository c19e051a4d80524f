#pragma once
// One-line log messages. Outside-input errors are reported here, never thrown.

#include <functional>
#include <string>
#include <string_view>

namespace tombola::engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, std::string_view message);

    // Replaces the sink (stderr by default); returns the previous one.
    static Sink setSink(Sink sink);
    static void setQuiet(bool quiet);  // drops Info lines (tests, benchmarks)
};

}  // namespace tombola::engine
