/*
 * Builds a strip with a backing and a line of text, then gives its layer and text to an
 * AvisoGuardado on the same object. The layer starts hidden.
 */
#include "scenes/saving_notice.hpp"

#include "scenes/ui_factory.hpp"
#include "settings/aviso_guardado.hpp"

namespace tombola::scenes {

using namespace engine;

void addSavingNotice(Scene& s) {
    // Over the game, under the full-screen panels; it takes no touches.
    Object& strip = ui::layer(s, "avisoGuardado", nullptr, 90);
    auto& back = s.create("fondoAvisoGuardado", &strip).add<Image>();
    back.rect = {960, 74, 760, 44};
    back.color = Color{0.45f, 0.08f, 0.06f, 0.9f};
    Text& text =
        ui::label(s, "texAvisoGuardado", &strip, {960, 74, 740, 40}, AvisoGuardado::texto(0), 28);
    text.order = 2;
    auto& notice = strip.add<AvisoGuardado>();
    // Both pointers are borrowed, so the layer and the text must live as long as the notice uses
    // them.
    notice.capa = strip.get<Layer>();
    notice.texAviso = &text;
    strip.get<Layer>()->shown = false;
}

}  // namespace tombola::scenes
