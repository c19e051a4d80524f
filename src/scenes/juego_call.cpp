#include "scenes/juego_call.hpp"

#include "draw/cuenco.hpp"
#include "draw/numero_cantado.hpp"
#include "scenes/ui_factory.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

// Top left, clear of the back button, above the drum in the drum view and
// beside it in the bowl view; under the panels and signs that open over the
// game, which hide it while they are up.
constexpr Rect kPanel{430, 185, 420, 250};

}  // namespace

void buildCallPanel(Scene& s, Cuenco& cuenco) {
    Object& layer = ui::layer(s, "panelCantado", nullptr, 9);
    auto& back = s.create("fondoCantado", &layer).add<Image>();
    back.rect = kPanel;
    back.picture = "roundRect";
    back.color = Color{0.03f, 0.05f, 0.12f, 0.88f};
    Text& call = ui::label(s, "texCantado", &layer, {kPanel.x, kPanel.y - 22, kPanel.w - 30, 180},
                           "", 150, Color{1, 0.86f, 0.2f, 1});
    Text& count =
        ui::label(s, "texCuenta", &layer, {kPanel.x, kPanel.y + 92, kPanel.w - 30, 50}, "", 44);
    auto& panel = layer.add<NumeroCantado>();
    panel.texCantado = &call;
    panel.texCuenta = &count;
    panel.capa = layer.get<Layer>();
    layer.get<Layer>()->shown = false;
    cuenco.numeroCantado = &panel;
}

}  // namespace tombola::scenes
