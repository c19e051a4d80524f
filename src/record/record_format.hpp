#pragma once
// The record written out: CSV for a spreadsheet (a header row, one ball a
// row, ISO 8601 times) and JSON that carries everything verify needs. A
// game's seed appears in either only once the game has ended.

#include <string>
#include <vector>

#include "record/game_record.hpp"

namespace tombola::record {

class RecordFormat {
  public:
    static std::string csv(const std::vector<GameRecord>& games);
    static std::string json(const std::vector<GameRecord>& games);

    struct Parsed {
        std::vector<GameRecord> games;
        std::string error;  // "FILE:LINE: what is wrong"; empty when it parsed
    };
    // Reads what json() wrote (one game or many); `file` names it in errors.
    static Parsed parseJson(const std::string& text, const std::string& file);
};

}  // namespace tombola::record
