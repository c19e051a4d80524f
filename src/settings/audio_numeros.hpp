#pragma once
// The volume panel: voice and effects, each with a "more" and a "less"
// button that repeat while held, shown as two fill gauges.

#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"

namespace tombola {

class AudioNumeros : public engine::Component {
    TOMBOLA_COMPONENT(AudioNumeros)
  public:
    float valorVoz = 0;
    float valorFx = 0;
    engine::Ref<engine::Image> imgSliderVoz;
    engine::Ref<engine::Image> imgSliderFx;
    bool vozMas = false, vozMenos = false, fxMas = false, fxMenos = false;
    bool volumenOn = false;
    float tiempo = 1.0f;

    void Start() override;
    void Update() override;
    void describe(engine::Reflection& r) override;

    void VozMas();
    void VozMenos();
    void FxMas();
    void FxMenos();
    void SoltarBotones();
    void Volumen();

  private:
    void fills();
    void setMaster(float v);
};

}  // namespace tombola
