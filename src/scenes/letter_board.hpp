#pragma once
// The letters board: in a letters game the first 27 cells of the board carry
// the letters A..N, Ñ, O..Z (the letter at position i is cell i + 1, where
// its light lands) and the cells after them are covered. The board object is
// shown only in a letters game; its cells take their letters when it starts.

#include "engine/core/component.hpp"

namespace tombola::scenes {

class LetterBoard : public engine::Component {
    TOMBOLA_COMPONENT(LetterBoard)
  public:
    engine::Object* cells = nullptr;  // the board's cell parent

    void Start() override;
};

}  // namespace tombola::scenes
