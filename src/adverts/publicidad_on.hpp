#pragma once
// The connection watch: now and then a request to a fixed page; when the
// network cannot be reached, a notice in the device's language. It counts
// real seconds (a fast game does not ask more often) and is off when no
// address is set. Dismissing the
// notice asks for a banner and a full-screen advert a little later.

#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"

namespace tombola {

class PublicidadOn : public engine::Component {
    TOMBOLA_COMPONENT(PublicidadOn)
  public:
    engine::Ref<engine::Layer> miCanva;
    engine::Ref<engine::Text> texExplica;
    float tiempo = 0;
    bool mostraOn = false;
    int vecesMuestra = 0;
    // True while a draw is in progress (set by the game scene): an offline
    // finding waits until it is over, so the notice never covers the play.
    std::function<bool()> ocupado;
    bool avisoPendiente = false;

    void Start() override;
    void Update() override;
    // The connection check's countdown runs in Update.
    [[nodiscard]] double secondsUntilChange() const override;
    void describe(engine::Reflection& r) override;

    void AvisoExit();
    void TextoInvitacion(const std::string& idioma);

  private:
    engine::Task GetText();
    engine::Task RetardoBanner();
    engine::Task RetardoInterti();
    void showNotice(bool on);
    [[nodiscard]] bool watching() const;
};

}  // namespace tombola
