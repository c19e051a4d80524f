#pragma once
// One game on record, as the settings database keeps it and an export
// carries it: when and how it was played, its seed, the balls it drew and
// the inputs that made it, each at the tick (1/60 s) of its part.
//
// A part is what one run of the program played of the game: a new game is
// part 0, every resume starts the next part from the saved game. Each part
// keeps the settings it started from, so it replays on its own.

#include <cstdint>
#include <string>
#include <vector>

namespace tombola::record {

struct RecordBall {
    int position = 0;  // 1 for the first ball
    int ball = 0;      // its number (a letter game's ball 1..27)
    int part = 0;
    int64_t tick = 0;       // of its part
    double gameTime = 0;    // game seconds since the game started
    std::string calledUtc;  // ISO 8601, e.g. 2026-12-25T01:30:00.125Z
};

struct RecordInput {
    int seq = 0;  // order of all the game's inputs
    int part = 0;
    int64_t tick = 0;
    // 0: given between ticks, before `tick` ran; 1: in `tick`'s input step.
    int phase = 0;
    std::string action;  // press, down, up, click, slide, slide-down, slide-up, touch
    std::string target;  // object name, or "x y" of a touch
    double value = 0;    // a slider's value
};

struct RecordPart {
    int part = 0;
    std::string startedUtc;
    // The stored settings it started from: one "key=i:5" or "key=f:0.5" a
    // line, in key order, and "@timescale=f:1" for the clock's speed.
    std::string settings;
};

struct GameRecord {
    int64_t id = 0;
    std::string startedUtc;
    std::string ballSet;     // "90", "75 even", "range 10-50 odd", "letters without A, K"
    std::string language;    // en, es, pt, fr
    std::string build;       // "tombola 0.1.0 (Linux x86_64, GNU 12.2.0)"
    std::string seed;        // 64 hex digits; export shows it only once finished
    std::string commitment;  // first 12 hex digits of SHA-256 over seed, build and settings
    bool finished = false;
    int ballCount = 0;
    std::vector<RecordPart> parts;
    std::vector<RecordBall> balls;
    std::vector<RecordInput> inputs;
};

// A line of the history list.
struct GameSummary {
    int64_t id = 0;
    std::string startedUtc;
    std::string ballSet;
    int ballCount = 0;
    bool finished = false;
};

}  // namespace tombola::record
