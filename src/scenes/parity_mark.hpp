#pragma once
// Lights the keypad's parity button that is in force (all, even or odd
// numbers), read from the stored choice, so the caller sees what a range
// game will draw before starting it.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace tombola::scenes {

class ParityMark : public engine::Component {
    TOMBOLA_COMPONENT(ParityMark)
public:
    int parity = 0;  // the stored parity this button stands for
    engine::Color lit{0.12f, 0.62f, 0.3f, 1};
    engine::Color unlit{0.18f, 0.2f, 0.3f, 1};

    void Update() override;
};

}  // namespace tombola::scenes
