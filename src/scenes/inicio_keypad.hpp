#pragma once
// The keypad screen of the start menu: the two bound displays and their
// labels, the digit keys under the letters cover, the ball-look buttons with
// their marks, the keypad's parity buttons, the letter-panel button, back
// and start.

#include "engine/core/scene.hpp"

namespace tombola {
class Inicio;
class Teclado;
}  // namespace tombola

namespace tombola::scenes {

// Builds the keypad panel into `mTeclado` (a layer on the menu canvas), sets
// the keypad's references to it and binds its keys.
void buildKeypad(engine::Scene& s, engine::Object& mTeclado, Teclado& teclado, Inicio& inicio);

}  // namespace tombola::scenes
