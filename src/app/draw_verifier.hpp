#pragma once
// Replays a game on record without a window, from its seed and its inputs at
// their ticks, and compares the balls the replay draws with those on record.
// Each part of a resumed game replays from the settings it started from.

#include <functional>
#include <string>
#include <vector>

#include "record/game_record.hpp"

namespace tombola::app {

class DrawVerifier {
  public:
    struct BallCheck {
        int position = 0;
        int recorded = 0;
        int replayed = 0;  // 0: the replay drew no ball there
        // The ticks of the part it was drawn at, on record and in the replay
        // (0: not drawn): a replay in step with the game draws at the same tick.
        int64_t recordedTick = 0;
        int64_t replayedTick = 0;
        [[nodiscard]] bool matches() const { return recorded == replayed; }
    };
    struct Result {
        enum class Verdict {
            Verified,
            Differs,
            OtherBuild,
            Unverifiable
        } verdict = Verdict::Unverifiable;
        std::vector<BallCheck> balls;
        std::string message;  // why it is not verified, or the first difference
        bool commitmentMatches = false;
        [[nodiscard]] int exitCode() const {
            return verdict == Verdict::Verified ? 0 : verdict == Verdict::OtherBuild ? 2 : 1;
        }
    };

    // `build` is the build doing the replay (GameRecorder::thisBuild()).
    static Result verify(const record::GameRecord& game, const std::string& build);

    // Applies one part's settings text to a store-like sink; false on a line
    // it does not understand (the line's text in `bad`).
    static bool applySettings(const std::string& settings,
                              const std::function<void(const std::string&, int)>& setInt,
                              const std::function<void(const std::string&, float)>& setFloat,
                              float& timeScale, std::string& bad);
};

}  // namespace tombola::app
