#pragma once
// The colours of the ball faces. Coloured balls take the colour of their
// B-I-N-G-O column (1-15, 16-30, 31-45, 46-60, 61-75) and one more beyond 75;
// letter balls go round the five column colours.

#include "engine/core/math.hpp"
#include "engine/gfx/picture_name.hpp"

namespace tombola::engine {

struct BallColours {
    Color body;   // the shell
    Color label;  // the disc behind the number
    Color ink;    // the number
    Color rim;    // the ring round the disc
};

class BallPalette {
  public:
    // Column 0..4 for B..O, 5 beyond 75.
    static int column(int number);
    static Color columnColour(int column);
    // Colours of a face; custom faces take `tint` for the shell.
    static BallColours of(const PictureName& name, Color tint);
};

}  // namespace tombola::engine
