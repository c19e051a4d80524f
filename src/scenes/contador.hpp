#pragma once
// The counter of the "prueba" scene: counts presses, frames and the steps of a
// timed sequence, and keeps a class-wide total that survives a scene load.

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"

namespace tombola::scenes {

class Contador : public engine::Component {
    TOMBOLA_COMPONENT(Contador)
  public:
    static int total;  // class-wide: survives a scene load

    int pulsaciones = 0;
    int frames = 0;
    int pasos = 0;
    int sostenido = 0;
    float deslizador = 0;
    engine::Ref<engine::Text> texto;

    void Start() override;
    void Update() override;
    void describe(engine::Reflection& r) override;

    void Pulsar();
    void Contar(int pasosPedidos, double intervalo);
    void Cancelar();

  private:
    engine::Task Pasos(int n, double intervalo);
};

}  // namespace tombola::scenes
