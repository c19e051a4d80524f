#pragma once
// The three sliders that mix the custom ball colour, with a preview.

#include <array>

#include "engine/core/component.hpp"
#include "engine/gfx/material.hpp"
#include "engine/ui/slider.hpp"

namespace tombola {

class ColorBolaCustom : public engine::Component {
    TOMBOLA_COMPONENT(ColorBolaCustom)
  public:
    engine::Ref<engine::Slider> rojo, verde, azul;
    std::array<float, 3> valorColor{0, 0, 0};
    engine::MaterialPtr imgColor;

    void Start() override;
    void describe(engine::Reflection& r) override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }

    void ValorR();
    void ValorG();
    void ValorB();
    void GuardarR();
    void GuardarG();
    void GuardarB();
    // A colour picked elsewhere (the wheel): sliders and preview show it.
    void SetColor(engine::Color c);

  private:
    void CambioColor(float r, float g, float b);
    void store();
    [[nodiscard]] float value(const engine::Ref<engine::Slider>& s) const {
        return s ? s->value() : 0.0f;
    }
};

}  // namespace tombola
