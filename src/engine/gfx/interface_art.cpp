#include "engine/gfx/interface_art.hpp"

#include <array>

#include "engine/gfx/icon_painter.hpp"

namespace tombola::engine {

namespace {
struct Entry {
    std::string_view name;
    float radius;
    std::string_view icon;
};
// A toggle that is on is lit; one that is off is the dark face of the
// menu's other buttons.
constexpr Color kToggleOn{0.12f, 0.62f, 0.3f, 1};
constexpr Color kToggleOff{0.2f, 0.2f, 0.3f, 1};
// A round lamp on a toggle: bright when on, a dark socket when off, so it
// stands out on the lit and the dark face alike.
constexpr Color kLampOn{1.0f, 0.86f, 0.22f, 1};
constexpr Color kLampOff{0.06f, 0.06f, 0.09f, 1};
struct Toggle {
    std::string_view name;
    float radius;
    std::string_view icon;
    Color face;
};
constexpr std::array<Toggle, 8> kToggles{{
    {"ui/letrasOn", 0.2f, "", kToggleOn},
    {"ui/letrasOff", 0.2f, "", kToggleOff},
    {"ui/luzLetrasOn", 0.5f, "", kLampOn},
    {"ui/luzLetrasOff", 0.5f, "", kLampOff},
    {"ui/paridadOn", 0.2f, "", kToggleOn},
    {"ui/paridadOff", 0.2f, "", kToggleOff},
    {"ui/tiempoOn", 0.3f, "icon/clock", kToggleOn},
    {"ui/tiempoOff", 0.3f, "icon/clock", kToggleOff},
}};
// Panels by picture name; every other name is a plain picture.
constexpr std::array<Entry, 23> kPanels{{
    {"ui/btnCerrar", 0.3f, "icon/close"},
    {"ui/btnVolver", 0.3f, "icon/left"},
    {"ui/btnAudioOff", 0.3f, "icon/mute"},
    {"ui/btnGira", 0.32f, ""},
    {"ui/btnAuto", 0.3f, ""},
    {"ui/btnVueltas", 0.3f, ""},
    {"ui/btnSi", 0.3f, ""},
    {"ui/btnNo", 0.3f, ""},
    {"ui/btnRepetir", 0.3f, ""},
    {"ui/btnManual", 0.3f, ""},
    {"ui/btnCanta", 0.3f, "icon/list"},
    {"ui/btnMenu", 0.3f, "icon/menu"},
    {"ui/btnAtras", 0.3f, "icon/back"},
    {"ui/btnAudio", 0.3f, "icon/sound"},
    {"ui/btnPor2", 0.3f, ""},
    {"ui/btnReloj", 0.3f, "icon/clock"},
    {"ui/asaPanel", 0.4f, "icon/grip"},
    {"ui/cartel", 0.07f, ""},
    {"ui/panelDiez", 0.12f, ""},
    {"ui/tapaCelda", 0.18f, ""},
    {"ui/tablero100", 0.3f, ""},
    {"ui/tableroLetras", 0.1f, ""},
    {"ui/tapaTablero", 0.1f, ""},
}};
}  // namespace

InterfaceArt InterfaceArt::of(std::string_view pictureName) {
    for (const Entry& e : kPanels)
        if (e.name == pictureName)
            return {Kind::Panel, e.radius, std::string(e.icon), std::nullopt};
    for (const Toggle& t : kToggles)
        if (t.name == pictureName) return {Kind::Panel, t.radius, std::string(t.icon), t.face};
    // Any other interface face without a picture of its own (the menu's
    // buttons, marks and signs) is a rounded panel too, not a flat square.
    if (pictureName.size() > 3 && pictureName.substr(0, 3) == "ui/" &&
        !IconPainter::drawsPicture(pictureName))
        return {Kind::Panel, 0.2f, "", std::nullopt};
    return {};
}

Color InterfaceArt::faceFor(Color imageColour) const {
    if (!face) return imageColour;
    return {face->r, face->g, face->b, imageColour.a};
}

}  // namespace tombola::engine
