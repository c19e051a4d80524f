#pragma once
// The outcome of every fairness game, kept in a text file as each game ends,
// so that long runs add up across sittings: a run plays only the seeds the
// ledger does not hold yet. Lines carry the fingerprint of the drum they were
// played on; a changed drum starts a new count.
//
//   <drum> <set> first <seed> <ball>
//   <drum> <set> whole <seed> <ball>,<ball>,...
//   <drum> <set> first|whole <seed> FAIL <why>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tombola::bench {

class FairnessLedger {
  public:
    struct Outcome {
        std::vector<int> order;  // one ball for a first-ball game
        std::string failure;     // empty when the game gave its balls
    };
    using Games = std::map<uint64_t, Outcome>;  // by seed

    FairnessLedger(std::filesystem::path file, std::string drum);

    // What the file holds for this drum, set and kind ("first" or "whole"):
    // a copy, so that other threads may go on adding while the caller reads.
    [[nodiscard]] Games games(const std::string& set, const std::string& kind) const;
    // Keeps one outcome, in memory and on disk at once; safe from any thread.
    void add(const std::string& set, const std::string& kind, uint64_t seed,
             const Outcome& outcome);
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    [[nodiscard]] int unreadable() const { return unreadable_; }

    // A fingerprint of the drum the games run in: every part's shape, pose
    // and material, and the balls' size, mass and materials.
    static std::string drumFingerprint();

  private:
    std::filesystem::path file_;
    std::string drum_;
    std::map<std::string, Games> byKey_;
    mutable std::mutex mutex_;
    int unreadable_ = 0;
};

}  // namespace tombola::bench
