#pragma once
// The number just called, flat on the screen over whichever camera is on:
// large and still from its call until the next call, with its column letter
// where the game calls them, and under it the count of balls drawn out of
// those in play ("14 / 75"), smaller, so nobody reads the count as the call.

#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"

namespace tombola {

class NumeroCantado : public engine::Component {
    TOMBOLA_COMPONENT(NumeroCantado)
  public:
    engine::Ref<engine::Text> texCantado;  // the call
    engine::Ref<engine::Text> texCuenta;   // "drawn / in play"
    engine::Ref<engine::Layer> capa;       // the panel, hidden until a call

    void Start() override;
    void Update() override;
    void describe(engine::Reflection& r) override;

    // Ball n has just been called.
    void Mostrar(int n);
    // What the panel shows for ball n ("B 12", "42", "Ñ").
    [[nodiscard]] std::string Etiqueta(int n) const;
    [[nodiscard]] bool shown() const { return capa && capa->shown; }

  private:
    int last_ = 0;
};

}  // namespace tombola
