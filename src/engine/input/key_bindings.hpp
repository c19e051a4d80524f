#pragma once
// Keys of the keyboard and of a presenter clicker, as named actions ("spin",
// "auto", "mute", "readback", "back"), and the scene's table that says which
// button each action presses. A key press goes through that button's own
// press, so a key does nothing where a touch on the button would do nothing.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"

namespace tombola::engine {

enum class Key { Space, Enter, PageDown, Right, A, M, R, Escape, F11 };

class KeyBindings : public Component {
    TOMBOLA_COMPONENT(KeyBindings)
  public:
    // The action a key stands for; "" for keys the window itself handles (F11).
    static std::string_view actionOf(Key key);

    void bind(std::string action, std::string buttonObject) {
        buttons_[std::move(action)] = std::move(buttonObject);
    }
    // The object name of the button an action presses, or "".
    [[nodiscard]] std::string buttonFor(std::string_view action) const;
    [[nodiscard]] bool wantsUpdate() const override { return false; }

  private:
    std::map<std::string, std::string, std::less<>> buttons_;
};

}  // namespace tombola::engine
