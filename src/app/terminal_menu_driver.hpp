#pragma once
// Starts and resumes games the way a caller does on the screen: through the
// start menu's own buttons (the set, the parity, the keypad's digits, the
// advert turn between the two presses of every start), one press a frame.
// From a game it goes back to the menu by the restart sign's operation.
// The steps wait on the game's state (the advert gate, the scene) and give
// up after a while of game time, saying so.

#include <deque>
#include <functional>
#include <string>

#include "app/terminal_choice.hpp"

namespace tombola::engine {
class Engine;
}

namespace tombola::app {

class TerminalMenuDriver {
  public:
    explicit TerminalMenuDriver(engine::Engine& engine) : engine_(engine) {}

    // Nothing is under way.
    [[nodiscard]] bool idle() const { return steps_.empty(); }
    // The press chain of a new game of this choice.
    void start(const TerminalChoice& choice);
    // The saved game, by the menu's resume button.
    void resume();
    // The last game's set again (the menu's repeat button), or 75 balls
    // where there was none.
    void repeat();
    // Runs once the started game is filled and its buttons are up.
    void then(std::function<void()> action);
    // Runs if a step could not be taken (a press refused, a wait too long).
    void onFailure(std::function<void()> action) { onFailure_ = std::move(action); }

    // One step at most per frame; `gameDt` is the frame's game time.
    void advance(double gameDt);
    void cancel() { steps_.clear(); }
    // The engine has built a new scene (at the end of a frame).
    void sceneLoaded() { framesInScene_ = 0; }

  private:
    struct Step {
        std::function<bool()> ready;  // may the action run now?
        std::function<bool()> act;    // false: it was refused
        double timeout = 30;          // game seconds to wait for `ready`
    };
    void toMenu();
    void press(std::string name);
    void pressWhenTurnOver(std::string name);
    void waitForGame();
    bool pressNow(const std::string& name);
    [[nodiscard]] bool gateTurnOver() const;
    [[nodiscard]] bool menuUp() const;

    engine::Engine& engine_;
    std::deque<Step> steps_;
    double waited_ = 0;
    int framesInScene_ = 2;  // frames since the scene was built
    std::function<void()> onFailure_;
};

}  // namespace tombola::app
