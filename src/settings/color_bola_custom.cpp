/*
 * Lets the custom ball colour be mixed with three sliders and seen on a preview material. Start
 * loads the stored colour into both. After that each Valor call repaints the preview from the
 * sliders, and each Guardar call saves what they show.
 */
#include "settings/color_bola_custom.hpp"

#include "core/keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola {

using namespace engine;

void ColorBolaCustom::Start() {
    const SettingsStore& st = engine().store();
    const float r = st.getFloat(keys::ColorRojo), g = st.getFloat(keys::ColorVerde),
                b = st.getFloat(keys::ColorAzul);
    // Painted straight from the stored values, so the preview does not depend on the sliders being
    // found below.
    CambioColor(r, g, b);
    auto slider = [this](const char* name) -> Slider* {
        Object* o = object().findDescendant(name);
        // A slider that is missing gives null, and the checks below pass over it.
        return o ? o->get<Slider>() : nullptr;
    };
    rojo = slider("SliderR");
    verde = slider("SliderG");
    azul = slider("SliderB");
    if (rojo) rojo->setValueQuiet(r);
    if (verde) verde->setValueQuiet(g);
    if (azul) azul->setValueQuiet(b);
}

void ColorBolaCustom::CambioColor(float r, float g, float b) {
    if (imgColor) imgColor->baseColor = {r, g, b, 1};
}

void ColorBolaCustom::ValorR() {
    // Only this channel's entry changes, but the preview needs a whole colour, so all three
    // sliders are read.
    valorColor[0] = value(rojo);
    CambioColor(value(rojo), value(verde), value(azul));
}
void ColorBolaCustom::ValorG() {
    valorColor[1] = value(verde);
    CambioColor(value(rojo), value(verde), value(azul));
}
void ColorBolaCustom::ValorB() {
    valorColor[2] = value(azul);
    CambioColor(value(rojo), value(verde), value(azul));
}
// Letting go of any slider stores the colour the three show, so the store,
// the sliders and the preview never disagree.
void ColorBolaCustom::GuardarR() { store(); }
void ColorBolaCustom::GuardarG() { store(); }
void ColorBolaCustom::GuardarB() { store(); }

void ColorBolaCustom::store() {
    // One batch, so the three channels go in together as one colour.
    engine().store().batch([&](SettingsStore::Batch& b) {
        b.setFloat(keys::ColorRojo, value(rojo));
        b.setFloat(keys::ColorVerde, value(verde));
        b.setFloat(keys::ColorAzul, value(azul));
    });
}

void ColorBolaCustom::SetColor(Color c) {
    if (rojo) rojo->setValueQuiet(c.r);
    if (verde) verde->setValueQuiet(c.g);
    if (azul) azul->setValueQuiet(c.b);
    // Read back from the sliders and not from c, so the kept values and the preview follow what
    // the sliders really hold. Nothing is stored here; a Guardar call must follow for the colour
    // to last.
    valorColor = {value(rojo), value(verde), value(azul)};
    CambioColor(value(rojo), value(verde), value(azul));
}

void ColorBolaCustom::describe(Reflection& r) {
    r.op("ValorR", [this] { ValorR(); });
    r.op("ValorG", [this] { ValorG(); });
    r.op("ValorB", [this] { ValorB(); });
    r.op("GuardarR", [this] { GuardarR(); });
    r.op("GuardarG", [this] { GuardarG(); });
    r.op("GuardarB", [this] { GuardarB(); });
}

}  // namespace tombola
