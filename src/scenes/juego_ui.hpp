#pragma once
// The interface of the game scene: the button panel, the menu buttons, the
// restart sign, the end-of-game notice, the speed slider, the turns button,
// the time toggle and the language flags.

#include "engine/core/scene.hpp"

namespace tombola {
class Toque;
class Bombo;
class Cuenco;
class SpeedBombo;
class Vueltas;
class Continuar;
}  // namespace tombola

namespace tombola::scenes {

struct GameComponents {
    Toque* toque = nullptr;
    Bombo* bombo = nullptr;
    Cuenco* cuenco = nullptr;
    SpeedBombo* speed = nullptr;
    Vueltas* vueltas = nullptr;
    Continuar* continuar = nullptr;
};

// Builds the interface, sets the components' references to it and binds its
// controls to their operations.
void buildGameUi(engine::Scene& scene, const GameComponents& c);

}  // namespace tombola::scenes
