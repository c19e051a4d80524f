/*
 * Changes the voice and effects volumes while a button is held and saves them when it is let go. A
 * press sets the button's own flag and volumenOn; Update then runs Volumen each frame until
 * SoltarBotones saves the touched value and clears the flags. The value being changed is also sent
 * to the master volume at each step.
 */
#include "settings/audio_numeros.hpp"

#include <algorithm>

#include "core/keys.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola {

using namespace engine;

void AudioNumeros::setMaster(float v) {
    if (engine().audio()) engine().audio()->setMasterVolume(v);
}

void AudioNumeros::fills() {
    // A value of 8 fills 0.8 of the gauge.
    if (imgSliderVoz) imgSliderVoz->fill = valorVoz * 0.1f;
    if (imgSliderFx) imgSliderFx->fill = valorFx * 0.1f;
}

void AudioNumeros::Start() {
    SettingsStore& st = engine().store();
    if (!imgSliderVoz)
        if (Object* o = object().findDescendant("ImgSlider")) imgSliderVoz = o->get<Image>();
    if (!imgSliderFx)
        if (Object* o = object().findDescendant("ImgSliderFx")) imgSliderFx = o->get<Image>();
    // A stored 0 counts as not set and is replaced by 8. The buttons stop at 1, so they cannot
    // bring a 0 back.
    if (st.getFloat(keys::SaveVolumen) == 0.0f) {
        st.setFloat(keys::SaveVolumen, 8.0f);
        setMaster(10.0f);
    }
    if (st.getFloat(keys::SaveVolumenFx) == 0.0f) st.setFloat(keys::SaveVolumenFx, 8.0f);
    valorVoz = st.getFloat(keys::SaveVolumen);
    valorFx = st.getFloat(keys::SaveVolumenFx);
    fills();
}

void AudioNumeros::Update() {
    if (volumenOn) Volumen();
}

void AudioNumeros::Volumen() {
    tiempo -= static_cast<float>(engine().deltaTime());
    // A step is due once more than 0.02 s has been taken off the 1. At 60 frames a second that is
    // every second frame (0.983, then 0.967), so holding a button moves the value about 3 units a
    // second.
    if (tiempo >= 0.98f) return;
    tiempo = 1.0f;
    // Only one branch runs, so with two flags set the first in this order wins.
    if (vozMas) {
        valorVoz = std::min(valorVoz + 0.1f, 10.0f);
        setMaster(valorVoz);
    } else if (vozMenos) {
        valorVoz = std::max(valorVoz - 0.1f, 1.0f);
        setMaster(valorVoz);
    } else if (fxMas) {
        valorFx = std::min(valorFx + 0.1f, 10.0f);
        setMaster(valorFx);
    } else if (fxMenos) {
        valorFx = std::max(valorFx - 0.1f, 1.0f);
        setMaster(valorFx);
    }
    fills();
}

void AudioNumeros::VozMas() { vozMas = volumenOn = true; }
void AudioNumeros::VozMenos() { vozMenos = volumenOn = true; }
void AudioNumeros::FxMas() { fxMas = volumenOn = true; }
void AudioNumeros::FxMenos() { fxMenos = volumenOn = true; }

void AudioNumeros::SoltarBotones() {
    SettingsStore& st = engine().store();
    // The flags tell which value was touched, so they must be read before they are cleared below.
    if (vozMas || vozMenos) st.setFloat(keys::SaveVolumen, valorVoz);
    if (fxMas || fxMenos) {
        st.setFloat(keys::SaveVolumenFx, valorFx);
        setMaster(valorFx);
    }
    volumenOn = vozMas = vozMenos = fxMas = fxMenos = false;
    tiempo = 1.0f;
}

void AudioNumeros::describe(Reflection& r) {
    r.field("valorVoz", valorVoz);
    r.field("valorFx", valorFx);
    r.field("tiempo", tiempo);
    r.field("volumenOn", volumenOn);
    r.op("VozMas", [this] { VozMas(); });
    r.op("VozMenos", [this] { VozMenos(); });
    r.op("FxMas", [this] { FxMas(); });
    r.op("FxMenos", [this] { FxMenos(); });
    r.op("SoltarBotones", [this] { SoltarBotones(); });
}

}  // namespace tombola
