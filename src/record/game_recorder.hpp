#pragma once
// Keeps the game on record while it is played. It sees the game only from
// outside: the scene being built, the stored keys the game writes and the
// inputs a person gives, and writes its rows through the record journal in
// the store's own transactions.
//
// When the game scene starts, the recorder either opens a new game (a fresh
// seed from the secure random source, its commitment, the settings it starts
// from) or, for a resumed game, the next part of the game on record; then it
// seeds the engine's generator for that part, so the part's draw follows
// from the seed and the inputs alone.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "record/game_record.hpp"
#include "record/record_journal.hpp"

namespace tombola::engine {
class Engine;
class Scene;
class SettingsStore;
}  // namespace tombola::engine

namespace tombola::record {

class GameRecorder {
  public:
    struct Options {
        std::string build;  // GameRecorder::thisBuild() unless a test says otherwise
        // The engine was seeded for a reproducible run (--seed, tests): game
        // seeds are then drawn from its generator instead of the OS, as they
        // are once a script seeds it.
        bool reproducible = false;
    };

    GameRecorder(engine::Engine& engine, engine::SettingsStore& store, Options options);
    ~GameRecorder();
    GameRecorder(const GameRecorder&) = delete;
    GameRecorder& operator=(const GameRecorder&) = delete;

    // "tombola 0.1.0 (Linux x86_64, GNU 12.2.0)", as --version says it.
    static std::string thisBuild();
    // The scene the game is played in.
    static constexpr const char* kGameScene = "juego";
    // The label that shows the commitment before the first ball.
    static constexpr const char* kCommitmentLabel = "texCompromiso";

    RecordJournal& journal() { return journal_; }
    // The game being played, or 0.
    [[nodiscard]] int64_t currentGame() const { return game_; }
    [[nodiscard]] int currentPart() const { return part_; }
    [[nodiscard]] const std::string& currentCommitment() const { return commitment_; }

    // What the settings text of a part holds: every stored key, then the clock's speed.
    static std::string settingsText(const engine::SettingsStore& store, float timeScale);
    // "90", "75 even", "range 10-50 odd", "letters without A, Ñ".
    static std::string describeSet(const engine::SettingsStore& store);
    static std::string languageCode(const engine::SettingsStore& store);
    // How many balls the stored game plays (as the game counts its end).
    static int ballsInPlay(const engine::SettingsStore& store);
    // ISO 8601 UTC time of now, to the millisecond.
    static std::string utcNow();

  private:
    void sceneStarting(engine::Scene& scene);
    void sceneLoaded();
    void keyChanged(std::string_view key);
    void input(std::string_view action, std::string_view target, double value);
    [[nodiscard]] int64_t tickNow(int& phase) const;

    engine::Engine& engine_;
    engine::SettingsStore& store_;
    Options options_;
    RecordJournal journal_;
    int64_t game_ = 0;
    int part_ = 0;
    std::string commitment_;
    uint64_t partStartFrame_ = 0;
    double gameTimeBefore_ = 0;  // game time of earlier parts
    double partTime_ = 0;
    int position_ = 0;  // balls on record
    int nextSeq_ = 0;
    bool finished_ = false;
};

}  // namespace tombola::record
