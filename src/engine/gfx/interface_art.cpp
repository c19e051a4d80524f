#include "engine/gfx/interface_art.hpp"

#include "engine/gfx/icon_painter.hpp"

#include <array>

namespace tombola::engine {

namespace {
struct Entry {
    std::string_view name;
    float radius;
    std::string_view icon;
};
// Panels by picture name; every other name is a plain picture.
constexpr std::array<Entry, 22> kPanels{{
    {"ui/btnGira", 0.32f, ""},        {"ui/btnAuto", 0.3f, ""},          {"ui/btnVueltas", 0.3f, ""},
    {"ui/btnSi", 0.3f, ""},           {"ui/btnNo", 0.3f, ""},            {"ui/btnRepetir", 0.3f, ""},
    {"ui/btnManual", 0.3f, ""},       {"ui/btnCanta", 0.3f, "icon/list"}, {"ui/tiempoOff", 0.3f, "icon/clock"},
    {"ui/tiempoOn", 0.3f, "icon/clock"}, {"ui/btnMenu", 0.3f, "icon/menu"}, {"ui/btnAtras", 0.3f, "icon/back"},
    {"ui/btnAudio", 0.3f, "icon/sound"}, {"ui/btnPor2", 0.3f, ""},        {"ui/btnReloj", 0.3f, "icon/clock"},
    {"ui/asaPanel", 0.4f, "icon/grip"}, {"ui/cartel", 0.07f, ""},         {"ui/panelDiez", 0.12f, ""},
    {"ui/tapaCelda", 0.18f, ""},      {"ui/tablero100", 0.3f, ""},       {"ui/tableroLetras", 0.1f, ""},
    {"ui/tapaTablero", 0.1f, ""},
}};
}  // namespace

InterfaceArt InterfaceArt::of(std::string_view pictureName) {
    for (const Entry& e : kPanels)
        if (e.name == pictureName) return {Kind::Panel, e.radius, std::string(e.icon)};
    // Any other interface face without a picture of its own (the menu's
    // buttons, marks and signs) is a rounded panel too, not a flat square.
    if (pictureName.size() > 3 && pictureName.substr(0, 3) == "ui/" && !IconPainter::drawsPicture(pictureName))
        return {Kind::Panel, 0.2f, ""};
    return {};
}

}  // namespace tombola::engine
