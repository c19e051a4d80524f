// The benchmarks' command line: values clamped into their ranges, flags, and
// the arguments it refuses.

#include "command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tombola::test {
namespace {

// The parser writes into these fields. The defaults match those in Case, so a row that sets one
// option also checks that the others keep their starting values.
struct Values {
    int seeds = 15;
    unsigned threads = 4;
    double seconds = 600;
    std::string sets = "75,90";
    bool record = true;
};

struct Case {
    std::vector<const char*> args;  // after the program's name
    // The fields after this one are filled by position and compared only for an accepted row: the
    // row for 500 threads has to spell out seeds as 15 to reach threads.
    bool accepted;
    int seeds = 15;
    unsigned threads = 4;
    double seconds = 600;
    std::string sets = "75,90";
    bool record = true;
};

// Binds each option to a field of v, which cli.parse then fills. Seeds have a lower bound only,
// threads stay within 1 to 64. The expected usage text lists the options in the order they are
// added here.
bool parse(const Case& c, Values& v) {
    bench::CommandLine cli("bench_test");
    cli.option("--seeds", "N", v.seeds, 1);
    cli.option("--threads", "N", v.threads, 1, 64);
    cli.option("--seconds", "S", v.seconds, 1.0);
    cli.option("--sets", "LIST", v.sets);
    cli.flag("--no-record", v.record, false);
    std::vector<const char*> argv{"bench_test"};
    // With the program's name first, two arguments make a count of 3. No null pointer follows the
    // last one, so the count alone marks the end.
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    return cli.parse(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ReadsClampsAndRefuses) {
    const std::vector<Case> cases = {
        {{}, true},
        {{"--seeds", "3", "--no-record"}, true, 3, 4, 600, "75,90", false},
        {{"--seeds", "0"}, true, 1},
        {{"--seeds", "-7"}, true, 1},
        {{"--threads", "-2"}, true, 15, 1},
        {{"--threads", "500"}, true, 15, 64},
        {{"--seconds", "2.5", "--sets", "letters"}, true, 15, 4, 2.5, "letters"},
        {{"--seconds", "0.1"}, true, 15, 4, 1.0},
        {{"--seeds", "2", "--seeds", "5"}, true, 5},
        {{"--seeds", "abc"}, false},
        {{"--seeds", "12x"}, false},
        {{"--seeds", "2.5"}, false},
        {{"--seeds", ""}, false},
        {{"--seeds", "99999999999999999999"}, false},
        {{"--seconds", "nan"}, false},
        {{"--seconds", "inf"}, false},
        {{"--seeds"}, false},
        {{"--bogus"}, false},
        {{"--help"}, false},
        {{"seeds", "3"}, false},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* a : c.args) line += std::string(" ") + a;
        // New for each row, or a value set by one row could pass for the next row's default.
        Values v;
        testing::internal::CaptureStderr();
        const bool accepted = parse(c, v);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(accepted, c.accepted) << line;
        if (!accepted) {
            EXPECT_NE(err.find("usage: bench_test [--seeds N] [--threads N] [--seconds S] [--sets "
                               "LIST] [--no-record]"),
                      std::string::npos)
                << line << "\n"
                << err;
            continue;
        }
        // Clamping is silent: 500 threads become 64 with nothing on stderr.
        EXPECT_EQ(err, "") << line;
        EXPECT_EQ(v.seeds, c.seeds) << line;
        EXPECT_EQ(v.threads, c.threads) << line;
        EXPECT_DOUBLE_EQ(v.seconds, c.seconds) << line;
        EXPECT_EQ(v.sets, c.sets) << line;
        EXPECT_EQ(v.record, c.record) << line;
    }
}

TEST(CommandLine, SaysWhyInOneLine) {
    int n = 0;
    bench::CommandLine cli("bench_test");
    cli.option("--frames", "N", n);
    // The error line begins with the constructor's name and the usage line with argv[0]; they
    // differ here so that a mix-up shows.
    const char* argv[] = {"./bench_test", "--frames", "many"};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(cli.parse(3, argv));
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "bench_test: --frames: 'many' is not a whole number\nusage: ./bench_test [--frames N]\n");
    // A refused value leaves the variable untouched.
    EXPECT_EQ(n, 0);
}

}  // namespace
}  // namespace tombola::test
