#pragma once
// Reads the game record from the settings database: what is committed.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/store/settings_store.hpp"
#include "record/game_record.hpp"

namespace tombola::record {

class RecordReader {
  public:
    explicit RecordReader(const engine::SettingsStore& store) : store_(store) {}

    // Newest first, `limit` from `offset`.
    std::vector<GameSummary> list(int offset, int limit) const;
    int count() const;
    std::optional<GameRecord> load(int64_t id) const;
    // The newest game still open.
    std::optional<GameRecord> newestUnfinished() const;

  private:
    const engine::SettingsStore& store_;
};

}  // namespace tombola::record
