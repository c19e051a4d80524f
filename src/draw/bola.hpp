#pragma once
// The tap on the ball resting in front of the camera: it goes straight to
// the board.

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace tombola {

class Cuenco;

class Bola : public engine::Component {
    TOMBOLA_COMPONENT(Bola)
  public:
    engine::Ref<Cuenco> scrCuenco;
    engine::Ref<engine::Object> hit;  // what the last tap hit

    void TapSelect();
    void describe(engine::Reflection& r) override;
    void requiredReferences(engine::Requirements& r) const override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }
};

}  // namespace tombola
