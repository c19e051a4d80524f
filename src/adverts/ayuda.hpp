#pragma once
// The help menu: a panel that slides in and out, with links that open web
// addresses in the system's browser.

#include <string>

#include "engine/core/component.hpp"

namespace tombola {

class Ayuda : public engine::Component {
    TOMBOLA_COMPONENT(Ayuda)
  public:
    void SacarMenu();
    void CerrarMenu();
    void AbrirURL(const std::string& valor);
    void UrlAppNueva();
    void UrlAppZorvika();
    void describe(engine::Reflection& r) override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }
};

}  // namespace tombola
