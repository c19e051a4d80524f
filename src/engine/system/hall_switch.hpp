#pragma once
// Opens and closes the hall display, the players' second screen. The app
// gives one to the engine where it can show one (a second window, a second
// browser window); the game's controls reach it only through this, and
// nothing the hall does reaches back into the game.

namespace tombola::engine {

class HallSwitch {
  public:
    virtual ~HallSwitch() = default;
    // Opens the hall display, or closes it when it is open.
    virtual void toggle() = 0;
    [[nodiscard]] virtual bool isOpen() const = 0;
};

}  // namespace tombola::engine
