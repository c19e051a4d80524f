/*
 * Lays the board out as lines of text: a heading with the counts, a grid of cells and the calls so
 * far. The grid is nine wide for letters, fifteen for the 75-ball game and ten otherwise. Numbers
 * not in play leave a blank as wide as a cell, so that each number keeps its place.
 */
#include "app/terminal_board.hpp"

#include <algorithm>
#include <set>

#include "app/terminal_game_view.hpp"
#include "app/terminal_output.hpp"
#include "app/terminal_texts.hpp"
#include "engine/audio/letters.hpp"
#include "voice/column_letter.hpp"

namespace tombola::app {

namespace {

constexpr int kRow = 10;
constexpr int kLetterRow = 9;
constexpr int kColumn75 = 15;

// Characters, not bytes: "Ñ" takes one column.
size_t columns(const std::string& s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "Ñ" is two bytes, and only
    // the first counts.
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::string cellText(const std::string& face, bool drawn, const TerminalOutput& out) {
    const size_t width = columns(face);
    // Tested before subtracting, since 2 - width is unsigned and would wrap for a wider face. A 7
    // becomes "  7 " undrawn and "[ 7]" drawn, four columns either way.
    std::string padded = std::string(width < 2 ? 2 - width : 0, ' ') + face;
    if (!drawn) return " " + padded + " ";
    return out.styled(TerminalOutput::Style::Drawn, "[" + padded + "]");
}

}  // namespace

std::vector<std::string> TerminalBoard::lines(const TerminalGameView& view, const TerminalTexts& t,
                                              const TerminalOutput& out) {
    std::vector<std::string> rows;
    const std::vector<int> numbers = view.numbersInPlay();
    const std::vector<int> drawnList = view.drawn();
    const std::set<int> drawn(drawnList.begin(), drawnList.end());
    const std::set<int> inPlay(numbers.begin(), numbers.end());
    rows.push_back(fill(t.board, {view.setName(t), std::to_string(drawnList.size()),
                                  std::to_string(view.inPlay())}));
    // front() and back() below need at least one number.
    if (numbers.empty()) return rows;

    if (view.lettersGame()) {
        std::string row;
        for (int n = 1; n <= engine::Letters::kCount; ++n) {
            const bool playing = inPlay.count(n) != 0;
            row += playing ? cellText(std::string(engine::Letters::display(n - 1)),
                                      drawn.count(n) != 0, out)
                           : "    ";
            // Only full rows are added, so the letter count has to be a multiple of kLetterRow.
            if (n % kLetterRow == 0) {
                rows.push_back(row);
                row.clear();
            }
        }
    } else {
        const bool bingo = view.standardTop() == 75;
        const int width = bingo ? kColumn75 : kRow;
        // Rows count from 0 and numbers from 1, hence the -1: ten wide, 10 falls in row 0 and 11
        // in row 1. Taking the ends relies on ascending numbers.
        const int first = (numbers.front() - 1) / width;
        const int last = (numbers.back() - 1) / width;
        for (int r = first; r <= last; ++r) {
            std::string row;
            if (bingo) row = std::string(1, columnLetter(r * width + 1)) + " ";
            for (int k = 1; k <= width; ++k) {
                const int n = r * width + k;
                row += inPlay.count(n) ? cellText(std::to_string(n), drawn.count(n) != 0, out)
                                       : "    ";
            }
            while (!row.empty() && row.back() == ' ') row.pop_back();
            rows.push_back(row);
        }
    }
    // Uses the list, not the set, which would sort the calls and lose their order.
    rows.push_back(fill(t.drawn, {view.calls(t, drawnList)}));
    return rows;
}

}  // namespace tombola::app
