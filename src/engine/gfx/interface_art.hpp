#pragma once
// How each named interface picture is drawn. Buttons, signs and board
// panels are rounded panels at whatever shape their rectangle has, tinted by
// their image's colour, some with an icon laid on them keeping its shape;
// the others (ball faces, flags, rings, discs) are square pictures stretched
// over their rectangle.

#include <string>
#include <string_view>

namespace tombola::engine {

struct InterfaceArt {
    enum class Kind { Picture, Panel };
    Kind kind = Kind::Picture;
    float radius = 0.0f;  // corner radius, fraction of the shorter side
    std::string icon;     // a picture laid on the panel, or ""

    static InterfaceArt of(std::string_view pictureName);
};

}  // namespace tombola::engine
