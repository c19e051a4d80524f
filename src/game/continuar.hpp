#pragma once
// One second into every game: rebuilds a resumed game from the stored draw
// (lights on the board, balls out of the drum, pictures back in the panel),
// (a new game's first ball replaces the stored draw, Cuenco).

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/object_template.hpp"

namespace tombola {

class Bombo;
class Toque;

class Continuar : public engine::Component {
    TOMBOLA_COMPONENT(Continuar)
  public:
    engine::Ref<Bombo> scrBombo;
    engine::Ref<Toque> scrToque;
    int bolas = 0;
    int bolasTablero = 0;
    engine::Ref<engine::Object> bolasPadre;
    engine::Ref<engine::Object> tableroObjetivo;
    engine::Ref<engine::Object> tablero;
    const engine::ObjectTemplate* luzTablero = nullptr;
    engine::Color imgColor{1, 1, 1, 1};

    void Start() override;
    void SacarMenuInicio();
    void describe(engine::Reflection& r) override;
    void requiredReferences(engine::Requirements& r) const override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }

  private:
    engine::Task Retardo();
    void rebuild();
};

}  // namespace tombola
