/*
 * Picks the four colours of a ball face from its look and number. Wooden faces have a fixed set,
 * custom ones derive shell and rim from the tint, and coloured ones turn the number into a column
 * index and that index into a shell colour.
 */
#include "engine/gfx/ball_palette.hpp"

#include <algorithm>

namespace tombola::engine {

int BallPalette::column(int number) {
    if (number > 75) return 5;
    // Integer division makes bands of fifteen: 15 gives 0, 16 gives 1 and 75 gives 4.
    return std::clamp((number - 1) / 15, 0, 4);
}

Color BallPalette::columnColour(int column) {
    // Saturated enough to tell apart across a hall; N is a light silver so
    // that its dark number still stands out.
    static constexpr Color kColumns[6] = {
        {0.10f, 0.40f, 0.95f, 1}, {0.93f, 0.15f, 0.18f, 1}, {0.88f, 0.88f, 0.92f, 1},
        {0.10f, 0.72f, 0.28f, 1}, {1.00f, 0.72f, 0.05f, 1}, {0.58f, 0.22f, 0.85f, 1},
    };
    return kColumns[std::clamp(column, 0, 5)];
}

BallColours BallPalette::of(const PictureName& name, Color tint) {
    const Color cream{0.99f, 0.98f, 0.95f, 1};
    const Color ink{0.08f, 0.09f, 0.14f, 1};
    switch (name.look) {
        case BallLook::Wooden:
            return {{0.80f, 0.56f, 0.31f, 1},
                    {0.97f, 0.91f, 0.78f, 1},
                    {0.32f, 0.16f, 0.05f, 1},
                    {0.45f, 0.25f, 0.10f, 1}};
        case BallLook::Custom:
            return {{tint.r, tint.g, tint.b, 1},
                    cream,
                    ink,
                    {tint.r * 0.6f, tint.g * 0.6f, tint.b * 0.6f, 1}};
        case BallLook::Coloured:
            break;
    }
    int col = name.letters ? (name.number - 1) % 5 : column(name.number);
    Color body = columnColour(col);
    // The silver column has a slate rim of its own; the others darken their shell to 70 percent.
    Color rim = col == 2 ? Color{0.45f, 0.47f, 0.55f, 1}
                         : Color{body.r * 0.7f, body.g * 0.7f, body.b * 0.7f, 1};
    return {body, cream, ink, rim};
}

}  // namespace tombola::engine
