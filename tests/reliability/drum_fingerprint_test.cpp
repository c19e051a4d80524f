// The drum the fairness ledger's newest games were played on is the drum the
// game builds: a change to the drum's parts, its balls (their masses among
// them) or the way a set is laid in changes the fingerprint, and so calls
// for new fairness games. Anything else leaves it as it is.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fairness_ledger.hpp"

namespace tombola::test {
namespace {

std::string newestLedgerDrum() {
    const auto file =
        std::filesystem::path(TOMBOLA_BENCH_RESULTS).parent_path() / "fairness-ledger.txt";
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    std::istringstream fields(last);
    std::string drum;
    fields >> drum;
    return drum;
}

TEST(DrumFingerprint, IsTheOneTheNewestFairnessGamesWerePlayedOn) {
    const std::string ledger = newestLedgerDrum();
    ASSERT_FALSE(ledger.empty()) << "the fairness ledger holds no games";
    EXPECT_EQ(bench::FairnessLedger::drumFingerprint(), ledger)
        << "the drum changed: play the fairness games on it (bench/fairness)";
}

}  // namespace
}  // namespace tombola::test
