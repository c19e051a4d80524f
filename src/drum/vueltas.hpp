#pragma once
// The turns-per-draw button, and the drum's turn event that runs the countdown.

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace tombola {

class Toque;

class Vueltas : public engine::Component {
    TOMBOLA_COMPONENT(Vueltas)
  public:
    engine::Ref<engine::Text> texVueltas;
    int nVueltasPor = 0;
    engine::Ref<Toque> scrToque;

    void Start() override;
    void BtnNumeroVueltas();
    void NumeroVuelta();
    void describe(engine::Reflection& r) override;
    void requiredReferences(engine::Requirements& r) const override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }
};

}  // namespace tombola
