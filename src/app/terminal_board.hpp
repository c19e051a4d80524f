#pragma once
// The board as text: every number of the game in a grid, the drawn ones
// marked "[ 7]" (and coloured where the output has colour), then the drawn
// numbers as a list for a screen reader. 75 balls by their B-I-N-G-O rows,
// letters in rows of nine, other sets in rows of ten.

#include <string>
#include <vector>

namespace tombola::app {

class TerminalGameView;
class TerminalOutput;
struct TerminalTexts;

class TerminalBoard {
  public:
    static std::vector<std::string> lines(const TerminalGameView& view, const TerminalTexts& texts,
                                          const TerminalOutput& out);
};

}  // namespace tombola::app
