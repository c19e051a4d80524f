/*
 * Counts presses, frames and timed steps, writes the press count to the settings store and to the
 * text if one is set, and offers fields and operations by name through describe(). Contar() and
 * Cancelar() refer to the same sequence by the name "Pasos".
 */
#include "scenes/contador.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola::scenes {

int Contador::total = 0;

void Contador::Start() {
    if (texto) texto->content = "0";
}

void Contador::Update() { ++frames; }

void Contador::Pulsar() {
    ++pulsaciones;
    ++total;
    engine().store().setInt("PruebaPulsaciones", pulsaciones);
    if (texto) texto->content = std::to_string(pulsaciones);
}

engine::Task Contador::Pasos(int n, double intervalo) {
    for (int i = 0; i < n; ++i) {
        // The wait comes first: n = 3 at 0.5 raises pasos after about 0.5, 1.0 and 1.5; zero or
        // negative n adds nothing.
        co_await engine::wait(intervalo);
        ++pasos;
    }
}

void Contador::Contar(int pasosPedidos, double intervalo) {
    startSequence("Pasos", Pasos(pasosPedidos, intervalo));
}

void Contador::Cancelar() { cancelSequence("Pasos"); }

void Contador::describe(engine::Reflection& r) {
    r.field("pulsaciones", pulsaciones);
    r.field("frames", frames);
    r.field("pasos", pasos);
    r.field("sostenido", sostenido);
    r.field("deslizador", deslizador);
    r.op("Pulsar", [this] { Pulsar(); });
    // Missing arguments fall back to one step and an interval of 1.0.
    r.opArgs("Contar", [this](const engine::Args& a) {
        Contar(a.size() > 0 ? a[0].asInt() : 1, a.size() > 1 ? a[1].number() : 1.0);
    });
    r.op("Cancelar", [this] { Cancelar(); });
    r.op("Recargar", [this] { engine().loadScene("prueba"); });
}

}  // namespace tombola::scenes
