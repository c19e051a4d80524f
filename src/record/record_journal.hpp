#pragma once
// The game record's rows in the settings database. Writes are queued and go
// to disk inside the settings store's own transactions (it is the store's
// companion), so a ball's row commits or fails with the saved game's update
// that drew it; a failed commit keeps them queued for the next one. Reads go
// straight to the database.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/store/settings_store.hpp"
#include "record/game_record.hpp"

namespace tombola::record {

class RecordJournal : public engine::SettingsStore::Companion {
  public:
    // Joins the store's transactions until destroyed.
    explicit RecordJournal(engine::SettingsStore& store);
    ~RecordJournal() override;
    RecordJournal(const RecordJournal&) = delete;
    RecordJournal& operator=(const RecordJournal&) = delete;

    // False for a store that keeps nothing: then nothing is recorded.
    [[nodiscard]] bool available() const { return store_.database() != nullptr; }

    // Queues a new game with its first part; its id.
    int64_t startGame(const GameRecord& head, const RecordPart& first);
    void startPart(int64_t game, const RecordPart& part);
    void addBall(int64_t game, const RecordBall& ball, bool finishes);
    void addInput(int64_t game, const RecordInput& input);

    // Reads (what is committed; call commitPending() first for the rest).
    // Newest first, `limit` from `offset`.
    std::vector<GameSummary> list(int offset, int limit) const;
    int count() const;
    std::optional<GameRecord> load(int64_t id) const;
    // The newest game still open, with how many balls it has.
    std::optional<GameRecord> newestUnfinished() const;

    bool hasPending() const override { return !pending_.empty(); }
    bool writePending(sqlite3* db) override;
    void committed() override;
    std::vector<int64_t> pendingGames() const override;

  private:
    struct NewGame {
        GameRecord head;
        RecordPart first;
    };
    struct NewPart {
        int64_t game;
        RecordPart part;
    };
    struct NewBall {
        int64_t game;
        RecordBall ball;
        bool finishes;
    };
    struct NewInput {
        int64_t game;
        RecordInput input;
    };
    using Row = std::variant<NewGame, NewPart, NewBall, NewInput>;

    bool write(sqlite3* db, const Row& row);
    int64_t nextGameId() const;

    engine::SettingsStore& store_;
    std::vector<Row> pending_;
    size_t writing_ = 0;  // rows the open transaction took
    mutable int64_t lastId_ = 0;
};

}  // namespace tombola::record
