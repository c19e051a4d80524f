#pragma once
// What the terminal caller reads of the running game: the scene, the set in
// play, the count, the stored draw, the last ten, the state of the buttons.
// A view only: it changes nothing. Everything comes from the game's own
// components and stored keys, so the window and the terminal agree.

#include <string>
#include <vector>

namespace tombola {
class Bombo;
class Cuenco;
class Toque;
namespace engine {
class Engine;
}
}  // namespace tombola

namespace tombola::app {

struct TerminalTexts;

class TerminalGameView {
  public:
    explicit TerminalGameView(engine::Engine& engine) : engine_(engine) {}

    [[nodiscard]] bool inMenu() const;
    [[nodiscard]] bool inGame() const;
    [[nodiscard]] Toque* toque() const;
    [[nodiscard]] Cuenco* cuenco() const;
    [[nodiscard]] Bombo* bombo() const;

    // The drum is filled and the buttons are up.
    [[nodiscard]] bool ready() const;
    // The spin button takes a press (no ball on its way).
    [[nodiscard]] bool spinOpen() const;
    [[nodiscard]] bool turning() const;
    // Every ball in play is called and the last one is on the board.
    [[nodiscard]] bool over() const;
    [[nodiscard]] bool automatic() const;
    [[nodiscard]] bool readingBack() const;
    [[nodiscard]] bool soundOn() const;
    [[nodiscard]] bool callTwice() const;

    [[nodiscard]] int called() const;  // balls counted in this game
    [[nodiscard]] int inPlay() const;  // balls the game draws in all
    [[nodiscard]] bool lettersGame() const;
    // 75 or 90 for those standard sets (any parity), 0 for a range or letters.
    [[nodiscard]] int standardTop() const;
    // The numbers (ball names) of the game, in order: the range, the parity,
    // the letters left in play.
    [[nodiscard]] std::vector<int> numbersInPlay() const;
    // The stored draw, in ascending order.
    [[nodiscard]] std::vector<int> drawn() const;
    // The last-ten panel, oldest first.
    [[nodiscard]] std::vector<int> lastTen() const;
    // A saved game a resume would rebuild, and its count.
    [[nodiscard]] bool savedGame() const;
    [[nodiscard]] int savedCount() const;
    // The game choice on the store, in words ("90 balls, even numbers").
    [[nodiscard]] std::string setName(const TerminalTexts& t) const;
    // A ball as the game calls it: "7", "B 7" with column letters, "letter 5 / E".
    [[nodiscard]] std::string call(const TerminalTexts& t, int n) const;
    [[nodiscard]] std::string calls(const TerminalTexts& t, const std::vector<int>& balls) const;
    [[nodiscard]] int language() const;

  private:
    engine::Engine& engine_;
};

}  // namespace tombola::app
