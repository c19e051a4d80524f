#pragma once
// The start menu's sliding and pop-up panels: the lottery-mode panel, the
// letter panel with its 27 letter buttons, and the language flag panel.

#include "engine/core/scene.hpp"

namespace tombola {
class Idioma;
class Inicio;
class Teclado;
}  // namespace tombola

namespace tombola::scenes {

// The lottery-mode panel `fondoModo`: the way to the keypad range, to the
// alphabet, and to resume or repeat, for whoever runs a raffle.
void buildLotteryPanel(engine::Scene& s, Inicio& inicio, Teclado& teclado, Idioma& idioma);

// The letter panel "panelAbc" with its node "panelBtn" of letter buttons.
void buildLetterPanel(engine::Scene& s, Inicio& inicio);

// The flag button "banderas" on the menu canvas and its panel of four flags.
void buildFlagPanel(engine::Scene& s, engine::Object& canvas, Idioma& idioma);

// Opens the keypad for a letters game, or starts it when the advert turn is
// over (the alphabet buttons of the menu and of the lottery panel).
void pressAlphabet(Inicio& inicio, Teclado& teclado);

}  // namespace tombola::scenes
