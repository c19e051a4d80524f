#pragma once
// Keeps the newest light's ring blinking at its own pace at every game speed.

#include "engine/core/animator.hpp"
#include "engine/core/component.hpp"

namespace tombola {

class CirculoTablero : public engine::Component {
    TOMBOLA_COMPONENT(CirculoTablero)
  public:
    engine::Ref<engine::Animator> luz;
    void Start() override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }
};

}  // namespace tombola
