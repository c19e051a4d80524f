#pragma once
// Shows what the advertising service has up: the banner strip at the top of
// the screen and the full-screen advert with its close button. It only draws
// the service's state; the service decides what is up and for how long.

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"

namespace tombola {

class VistaPublicidad : public engine::Component {
    TOMBOLA_COMPONENT(VistaPublicidad)
  public:
    engine::Ref<engine::Layer> banner;
    engine::Ref<engine::Text> bannerText;
    engine::Ref<engine::Layer> pantalla;
    engine::Ref<engine::Text> pantallaText;
    engine::Ref<engine::Text> cuentaAtras;

    void Update() override;
    void Cerrar();
    void describe(engine::Reflection& r) override;
    void requiredReferences(engine::Requirements& r) const override;
};

}  // namespace tombola
