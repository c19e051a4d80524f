#pragma once
// The benchmarks' command line: options with a value, clamped into a range,
// and flags. A value that is not a number, an option without its value or an
// argument nobody asked for is refused with the usage line and one line of
// reason on stderr.
//
//   bench::CommandLine cli("whole_games");
//   cli.option("--frame-dt", "SECONDS", frameDt, 1e-3, 0.5);
//   cli.flag("--no-record", record, false);
//   if (!cli.parse(argc, argv)) return 2;

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace tombola::bench {

class CommandLine {
  public:
    // `program` starts each line of reason.
    explicit CommandLine(std::string program);

    // `--name VALUE`: a whole number, or any number for a double, clamped
    // into [min, max]; `metavar` names the value in the usage line.
    void option(const std::string& name, const std::string& metavar, int& value,
                int min = std::numeric_limits<int>::min(),
                int max = std::numeric_limits<int>::max());
    void option(const std::string& name, const std::string& metavar, unsigned& value,
                unsigned min = 0, unsigned max = std::numeric_limits<unsigned>::max());
    void option(const std::string& name, const std::string& metavar, double& value,
                double min = std::numeric_limits<double>::lowest(),
                double max = std::numeric_limits<double>::max());
    // `--name TEXT`, taken as it is.
    void option(const std::string& name, const std::string& metavar, std::string& value);
    // `--name` alone sets `value` to `whenGiven`.
    void flag(const std::string& name, bool& value, bool whenGiven);

    // Reads argv[1..argc-1] into the values. False after printing the usage
    // (and, unless asked for with --help or -h, why) on stderr.
    bool parse(int argc, const char* const* argv) const;
    // "usage: <argv0> [--frame-dt SECONDS] [--threads N] [--no-record]"
    std::string usage(const std::string& argv0) const;

  private:
    struct Entry {
        std::string name, metavar;  // no metavar: a flag
        // Stores the value; an empty string, or what is wrong with it.
        std::function<std::string(const std::string&)> take;
    };
    std::string program_;
    std::vector<Entry> entries_;
};

}  // namespace tombola::bench
