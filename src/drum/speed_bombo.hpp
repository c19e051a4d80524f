#pragma once
// The speed slider: the drum's speed is the game's time scale. Its value
// shows beside it ("x2.0"); the physics step stays the same at every speed,
// only more steps run in a second.

#include "engine/core/component.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace tombola {

class SpeedBombo : public engine::Component {
    TOMBOLA_COMPONENT(SpeedBombo)
  public:
    // The slider's top: a draw takes under four seconds from GO to its call.
    static constexpr float kFastest = 6.0f;
    static constexpr float kSlowest = 0.5f;

    engine::Ref<engine::Slider> sliderSpeed;
    engine::Ref<engine::Text> texSpeed;

    void Start() override;
    void BtnUp();
    // Shows the slider's value as it moves.
    void MostrarValor();
    void describe(engine::Reflection& r) override;
    void requiredReferences(engine::Requirements& r) const override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }
};

}  // namespace tombola
