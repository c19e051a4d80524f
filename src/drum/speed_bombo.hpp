#pragma once
// The speed slider: the drum's speed is the game's time scale.

#include "engine/core/component.hpp"
#include "engine/ui/slider.hpp"

namespace tombola {

class SpeedBombo : public engine::Component {
    TOMBOLA_COMPONENT(SpeedBombo)
public:
    engine::Ref<engine::Slider> sliderSpeed;

    void Start() override;
    void BtnUp();
    void describe(engine::Reflection& r) override;
    void requiredReferences(engine::Requirements& r) const override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }
};

}  // namespace tombola
