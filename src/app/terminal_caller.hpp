#pragma once
// The game in a terminal, for a machine without a display: the real start
// menu and game scene run headless on the engine the app built, driven by
// their own buttons from keys read without Enter, and what happens (the set,
// each call, the count, the last ten, the board) is printed as plain lines.
// The game is the stored one, so it resumes here or in the window alike.

#include <string>
#include <vector>

#include "app/terminal_game_view.hpp"
#include "app/terminal_input.hpp"
#include "app/terminal_menu_driver.hpp"
#include "app/terminal_output.hpp"

namespace tombola::engine {
class Engine;
}

namespace tombola::app {

struct TerminalTexts;

class TerminalCaller {
  public:
    struct Options {
        bool fast = false;           // frames back to back, no waiting for the clock
        bool plain = false;          // no colour, no status line
        bool headlessAsked = false;  // --headless: say why there is no window
        double frameDt = 1.0 / 60.0;
        std::string firstScene;  // the scene to open on
        std::string sound;       // "sdl:pulseaudio", or empty: silent
    };

    TerminalCaller(engine::Engine& engine, Options options);
    // Plays until Q, Ctrl+C, a signal, or the end of the input once nothing
    // is left in motion. The exit status of the app.
    int run();

  private:
    const TerminalTexts& texts() const;
    void say(const std::string& text);
    void refuse(std::string_view why);
    void greet();
    void menuHint();
    void onKey(int key);
    void onPromptKey(int key);
    void submitPrompt();
    void observe();
    void updateStatus();
    [[nodiscard]] bool busy() const;
    [[nodiscard]] bool pressButton(const char* name);
    // Why a game key cannot act now, or empty.
    [[nodiscard]] std::string_view gameRefusal(bool needsStill) const;

    void spin();
    void automatic();
    void readBack();
    void toggle(const char* button);
    void newGame();
    void resume();
    void showBoard();
    void quit();

    engine::Engine& engine_;
    Options options_;
    TerminalGameView view_;
    TerminalInput input_;
    TerminalOutput out_;
    TerminalMenuDriver menu_;

    bool quit_ = false;
    bool prompting_ = false;
    std::string typed_;
    // What was last seen of the game, to print what changed.
    bool sceneFresh_ = false;
    int scenes_ = 0;  // scenes built so far
    bool gameSeen_ = false;
    bool readySeen_ = false;
    bool overSeen_ = false;
    bool tenTold_ = false;  // a last-ten line was printed in this game
    bool resumed_ = false;
    int count_ = 0;
    int spinFrom_ = -1;  // the count a spin asked for started from; -1: none
    std::vector<int> lastTen_;
    int automatic_ = 0, sound_ = 0, twice_ = 0, readBack_ = 0;
};

}  // namespace tombola::app
