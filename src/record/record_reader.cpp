#include "record/record_reader.hpp"

#include <sqlite3.h>

#include <memory>

namespace tombola::record {

namespace {

struct Finalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, Finalizer>;

Stmt prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Stmt(raw);
}

std::string text(sqlite3_stmt* s, int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return t ? std::string(t) : std::string();
}

}  // namespace

std::vector<GameSummary> RecordReader::list(int offset, int limit) const {
    std::vector<GameSummary> out;
    sqlite3* db = store_.database();
    if (!db) return out;
    Stmt s = prepare(db,
                     "SELECT id, started_utc, ball_set, balls, finished FROM game_record "
                     "ORDER BY started_utc DESC, id DESC LIMIT ? OFFSET ?");
    if (!s) return out;
    sqlite3_bind_int(s.get(), 1, limit);
    sqlite3_bind_int(s.get(), 2, offset);
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        GameSummary g;
        g.id = sqlite3_column_int64(s.get(), 0);
        g.startedUtc = text(s.get(), 1);
        g.ballSet = text(s.get(), 2);
        g.ballCount = sqlite3_column_int(s.get(), 3);
        g.finished = sqlite3_column_int(s.get(), 4) != 0;
        out.push_back(std::move(g));
    }
    return out;
}

int RecordReader::count() const {
    sqlite3* db = store_.database();
    if (!db) return 0;
    Stmt s = prepare(db, "SELECT count(*) FROM game_record");
    return s && sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : 0;
}

std::optional<GameRecord> RecordReader::load(int64_t id) const {
    sqlite3* db = store_.database();
    if (!db) return std::nullopt;
    Stmt s = prepare(db,
                     "SELECT id, started_utc, ball_set, language, build, seed, commitment, finished, balls "
                     "FROM game_record WHERE id = ?");
    if (!s) return std::nullopt;
    sqlite3_bind_int64(s.get(), 1, id);
    if (sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    GameRecord g;
    g.id = sqlite3_column_int64(s.get(), 0);
    g.startedUtc = text(s.get(), 1);
    g.ballSet = text(s.get(), 2);
    g.language = text(s.get(), 3);
    g.build = text(s.get(), 4);
    g.seed = text(s.get(), 5);
    g.commitment = text(s.get(), 6);
    g.finished = sqlite3_column_int(s.get(), 7) != 0;
    g.ballCount = sqlite3_column_int(s.get(), 8);

    if (Stmt p = prepare(db, "SELECT part, started_utc, settings FROM game_record_part WHERE game = ? ORDER BY part")) {
        sqlite3_bind_int64(p.get(), 1, id);
        while (sqlite3_step(p.get()) == SQLITE_ROW)
            g.parts.push_back({sqlite3_column_int(p.get(), 0), text(p.get(), 1), text(p.get(), 2)});
    }
    if (Stmt b = prepare(db,
                         "SELECT position, ball, part, tick, game_time, called_utc FROM game_record_ball "
                         "WHERE game = ? ORDER BY position")) {
        sqlite3_bind_int64(b.get(), 1, id);
        while (sqlite3_step(b.get()) == SQLITE_ROW) {
            RecordBall r;
            r.position = sqlite3_column_int(b.get(), 0);
            r.ball = sqlite3_column_int(b.get(), 1);
            r.part = sqlite3_column_int(b.get(), 2);
            r.tick = sqlite3_column_int64(b.get(), 3);
            r.gameTime = sqlite3_column_double(b.get(), 4);
            r.calledUtc = text(b.get(), 5);
            g.balls.push_back(std::move(r));
        }
    }
    if (Stmt in = prepare(db,
                          "SELECT seq, part, tick, phase, action, target, value FROM game_record_input "
                          "WHERE game = ? ORDER BY seq")) {
        sqlite3_bind_int64(in.get(), 1, id);
        while (sqlite3_step(in.get()) == SQLITE_ROW) {
            RecordInput r;
            r.seq = sqlite3_column_int(in.get(), 0);
            r.part = sqlite3_column_int(in.get(), 1);
            r.tick = sqlite3_column_int64(in.get(), 2);
            r.phase = sqlite3_column_int(in.get(), 3);
            r.action = text(in.get(), 4);
            r.target = text(in.get(), 5);
            r.value = sqlite3_column_double(in.get(), 6);
            g.inputs.push_back(std::move(r));
        }
    }
    return g;
}

std::optional<GameRecord> RecordReader::newestUnfinished() const {
    sqlite3* db = store_.database();
    if (!db) return std::nullopt;
    Stmt s = prepare(db, "SELECT id FROM game_record WHERE finished = 0 ORDER BY id DESC LIMIT 1");
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    return load(sqlite3_column_int64(s.get(), 0));
}

}  // namespace tombola::record
