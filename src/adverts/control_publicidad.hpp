#pragma once
// The advert controller: the one component that talks to the advertising
// service. Its per-frame step moves the advert gate on: a turn asked for (1)
// is taken on the next frame (2) and a full-screen advert shown if one is
// ready; a game starting (3) lets the gate rest (0) and loads the next advert.

#include <string>

#include "engine/core/component.hpp"

namespace tombola {

class ControlPublicidad : public engine::Component {
    TOMBOLA_COMPONENT(ControlPublicidad)
  public:
    // One per thread, like every class-wide value of the game.
    static thread_local engine::Ref<ControlPublicidad> instancia;

    // Advert units; the scene sets them from the app's settings.
    std::string cuenta = "house-account";
    std::string bannerUnit = "house-banner";
    std::string pantallaUnit = "house-fullscreen";

    void Start() override;
    void Update() override;
    void describe(engine::Reflection& r) override;

    void SolicitarBanner();
    void CargarPantallaCompleta();
    void MostrarPantallaCompleta();
};

}  // namespace tombola
