#pragma once
// One-line log messages. Outside-input errors are reported here, never thrown.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tombola::engine {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    // A line longer than this is cut (at a character boundary) and says how
    // much was left out: outside input (a huge file, a long address) cannot
    // flood the log.
    static constexpr std::size_t kMaxLineBytes = 1000;
    // `message` cut to kMaxLineBytes as the log writes it.
    static std::string capped(std::string_view message);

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
