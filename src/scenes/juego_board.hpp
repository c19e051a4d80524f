#pragma once
// The board of all numbers: 100 cells "01".."0100" in number order under
// "tableroBolas", each with its cover as first child; the extra part for 91
// to 100, the letters board, the 75-ball cover, the parent of the lights and
// the light template.

#include "engine/core/scene.hpp"

namespace tombola::scenes {

struct BoardRefs {
    engine::Object* tableroBolas = nullptr;
    engine::Object* tablero100 = nullptr;
    engine::Object* tablero100L = nullptr;
    engine::Object* tapaTablero = nullptr;
    engine::Object* tablePadre = nullptr;
};

BoardRefs buildBoard(engine::Scene& scene);
// "luzMarcador": a board light with "ImgNumero", "ImgFondo" and "ImgCirculo".
void addLightTemplate(engine::Scene& scene);

}  // namespace tombola::scenes
