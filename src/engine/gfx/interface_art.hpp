#pragma once
// How each named interface picture is drawn. Buttons, signs and board
// panels are rounded panels at whatever shape their rectangle has, tinted by
// their image's colour, some with an icon laid on them keeping its shape;
// the others (ball faces, flags, rings, discs) are square pictures stretched
// over their rectangle. The two pictures of a toggle (on, off) have faces of
// their own, so a toggle shows its state whatever colour its image was given.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"

namespace tombola::engine {

struct InterfaceArt {
    enum class Kind { Picture, Panel };
    Kind kind = Kind::Picture;
    float radius = 0.0f;  // corner radius, fraction of the shorter side
    std::string icon;     // a picture laid on the panel, or ""
    std::optional<Color>
        face;  // the panel's colour in place of its image's (alpha stays the image's)

    static InterfaceArt of(std::string_view pictureName);
    // The colour to draw with for an image of `imageColour`: the face where
    // the picture has one, at the image's alpha.
    Color faceFor(Color imageColour) const;
};

}  // namespace tombola::engine
