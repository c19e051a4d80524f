/*
 * Keeps the number of turns per draw in three places at once: this component, the settings store
 * and scrToque. Start() loads it and the button steps it; both pass the result to scrToque and to
 * the label.
 */
#include "drum/vueltas.hpp"

#include <algorithm>
#include <string>

#include "core/keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "game/toque.hpp"

namespace tombola {

using namespace engine;

void Vueltas::Start() {
    SettingsStore& st = engine().store();
    // A stored 0 becomes 2 and is saved. Other values are only clamped for use: a stored 9 runs as
    // 5 and stays 9 until the button is pressed.
    if (st.getInt(keys::numeroVueltas) == 0) st.setInt(keys::numeroVueltas, 2);
    nVueltasPor = std::clamp(st.getInt(keys::numeroVueltas), 1, 5);
    scrToque->setTurnsLeft(nVueltasPor);
    texVueltas->content = std::to_string(nVueltasPor);
}

void Vueltas::BtnNumeroVueltas() {
    // Cycles 1, 2, 3, 4, 5 and back to 1; a value outside that range also restarts at 1.
    nVueltasPor = nVueltasPor >= 5 || nVueltasPor < 1 ? 1 : nVueltasPor + 1;
    texVueltas->color = nVueltasPor == 1 ? Color{1, 0, 1, 0.9f} : Color{0, 0.55f, 1, 0.9f};
    texVueltas->content = std::to_string(nVueltasPor);
    engine().store().setInt(keys::numeroVueltas, nVueltasPor);
    scrToque->setTurnsLeft(nVueltasPor);
}

void Vueltas::NumeroVuelta() { scrToque->NumeroDeVueltas(); }

void Vueltas::requiredReferences(Requirements& r) const {
    r.need("scrToque", scrToque);
    r.need("texVueltas", texVueltas);
}

void Vueltas::describe(Reflection& r) {
    r.field("nVueltasPor", nVueltasPor);
    r.op("BtnNumeroVueltas", [this] { BtnNumeroVueltas(); });
    r.op("NumeroVuelta", [this] { NumeroVuelta(); });
}

}  // namespace tombola
