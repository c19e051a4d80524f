/*
 * Adds looks to the two scenes that have them, chosen by scene name, and gives the game scene its
 * key table.
 */
#include "scenes/scene_visuals.hpp"

#include "engine/core/scene.hpp"
#include "engine/input/key_bindings.hpp"
#include "scenes/inicio_visuals.hpp"
#include "scenes/juego_visuals.hpp"

namespace tombola::scenes {

void addVisuals(engine::Scene& scene) {
    if (scene.name() == "inicio") addInicioVisuals(scene);
    if (scene.name() != "juego") return;
    addJuegoVisuals(scene);
    // Keys and a presenter clicker press the game's own buttons.
    auto& keys = scene.create("teclas").add<engine::KeyBindings>();
    // The second name is the button's, so renaming a button means changing it here too.
    keys.bind("spin", "btnGiraImg");
    keys.bind("auto", "btnAutoImg");
    keys.bind("mute", "btnAud");
    keys.bind("readback", "btnCanta");
    keys.bind("back", "btnAtras");
}

}  // namespace tombola::scenes
