#pragma once
// A button. A press runs its bindings only when the button is shown, enabled
// and accepts presses. Hold buttons bind to the press-down and the release.

#include <functional>
#include <vector>

#include "engine/ui/widget.hpp"

namespace tombola::engine {

class Button : public Widget {
    TOMBOLA_COMPONENT(Button)
  public:
    using Action = std::function<void()>;

    bool interactable = true;
    std::vector<Action> onClick;
    std::vector<Action> onDown;
    std::vector<Action> onUp;

    // Shown (its layers too), enabled and interactable.
    [[nodiscard]] bool acceptsPresses() const { return interactable && drawn(); }
    // A full touch: down, up and click. False if nothing ran.
    bool press();
    bool pressDown();
    bool release();
    // The click of a touch lifted over the button, after its release.
    bool click();
    [[nodiscard]] bool held() const { return held_; }

  private:
    bool held_ = false;
};

}  // namespace tombola::engine
