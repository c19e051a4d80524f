/*
 * Writes a month's start of finished-looking games straight into a running game's journal, without
 * playing them. Each game is started first, because its balls are filed under the id that returns,
 * and the store commits once, after the last ball.
 */
#include "scenes/history_games.hpp"

#include <string>

#include "record/game_record.hpp"
#include "record/record_journal.hpp"

namespace tombola::test {

void gamesOnRecord(app::HeadlessGame& g) {
    auto& journal = g.recorder()->journal();
    for (int i = 0; i < 20; ++i) {
        record::GameRecord game;
        game.startedUtc =
            "2026-03-" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + "T20:00:00.000Z";
        game.ballSet = i % 2 ? "90" : "75 even";
        // Game i gets i balls, so the first has none; the last, an odd one and so a "90", gets all
        // 90.
        const int balls = i == 19 ? 90 : i;
        const int64_t id = journal.startGame(game, record::RecordPart{0, game.startedUtc, ""});
        for (int b = 1; b <= balls; ++b) {
            record::RecordBall ball;
            ball.position = b;
            ball.ball = b;
            ball.gameTime = 20.5 * b;
            ball.calledUtc = "2026-03-20T20:" + std::string(b % 60 < 10 ? "0" : "") +
                             std::to_string(b % 60) + ":00.000Z";
            journal.addBall(id, ball, false);
        }
    }
    g.store().commitPending();
}

}  // namespace tombola::test
