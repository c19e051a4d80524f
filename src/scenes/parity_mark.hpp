#pragma once
// Lights the keypad's parity button that is in force (all, even or odd
// numbers), read from the stored choice, so the caller sees what a range
// game will draw before starting it: the button shows the on or the off
// picture of a toggle.

#include "engine/core/component.hpp"

namespace tombola::scenes {

class ParityMark : public engine::Component {
    TOMBOLA_COMPONENT(ParityMark)
  public:
    static constexpr const char* kOn = "ui/paridadOn";
    static constexpr const char* kOff = "ui/paridadOff";

    int parity = 0;  // the stored parity this button stands for

    void Update() override;
};

}  // namespace tombola::scenes
