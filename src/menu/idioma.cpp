/*
 * Stored settings drive the menu here: Start shows what they hold, and the click handlers change a
 * setting together with its picture or animation. OcultarBanderas serves both paths, since Start
 * passes it the stored language. References are tested before use, so an unset one is passed over.
 */
#include "menu/idioma.hpp"

#include "core/keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/store/settings_store.hpp"
#include "menu/menu_texts.hpp"

namespace tombola {

using namespace engine;

namespace {

void write(const Ref<Text>& t, std::string_view s) {
    if (t) t->content = std::string(s);
}

void copy(const Ref<Text>& from, const Ref<Text>& to) {
    if (from && to) to->content = from->content;
}

}  // namespace

void Idioma::showLetterPicture(bool on) {
    const std::string& face = on ? btnLetrasOn : btnLetrasOff;
    const std::string& lamp = on ? luzLetrasOn : luzLetrasOff;
    // Both pictures are set together so that the button and its lamp agree.
    if (btnLetras) btnLetras->picture = face;
    // The lamp has faces of its own: in the button's it would not show on it.
    if (banderaLetra) banderaLetra->picture = lamp.empty() ? face : lamp;
}

void Idioma::Start() {
    SettingsStore& st = engine().store();
    const int letra = st.getInt(keys::SaveLetra);
    // Only 0 and 1 are known states; with another value the pictures stay as the scene has them.
    if (letra == 0) showLetterPicture(false);
    if (letra == 1) showLetterPicture(true);
    // The stored value runs opposite to the animator's flag: 0 goes with "bandera" true, 1 with
    // false. SacarBanderas keeps the same pairing.
    if (st.getInt(keys::SaveBanderas) == 0 && banderas) banderas->setBool("bandera", true);
    OcultarBanderas(st.getInt(keys::SaveIdioma));
}

void Idioma::OcultarBanderas(int valor) {
    // The size goes back to normal first; otherwise the one set for French further down would
    // remain after a switch to another language.
    if (texColorCustom) texColorCustom->fontSize = kColorCustomFontSize;
    engine().store().setInt(keys::SaveIdioma, valor);
    const MenuTexts* t = MenuTexts::of(valor);
    if (!t) return;  // an unknown index is kept but shows nothing new
    write(texBtnContinua, t->texBtnContinua);
    write(texBtnRepite, t->texBtnRepite);
    write(texColorCustom, t->texColorCustom);
    write(texColorSelec, t->texColorSelec);
    write(texCienBolas, t->texCienBolas);
    write(texLoteria, t->texLoteria);
    write(texDesde, t->texDesde);
    write(texHasta, t->texHasta);
    write(texAbc, t->texAbc);
    write(texAyuda, t->texAyuda);
    write(texHistorial, t->texHistorial);
    // These labels repeat texts written just above, so the copies must come after the writes or
    // they would show the previous language.
    copy(texBtnContinua, texARecupera);
    copy(texBtnRepite, texARepite);
    copy(texLoteria, texModo);
    copy(texAbc, texAbc1);
    if (valor == code(Language::French) && texColorCustom)
        texColorCustom->fontSize = kColorCustomFontSizeFrench;
    // The flag sits on the same object as the panel's animator. The index is used directly, which
    // relies on the early return above for values that have no picture.
    if (banderas)
        if (auto* flag = banderas->object().get<Image>())
            flag->picture = sprBandera[static_cast<size_t>(valor)];
}

// Each call flips the panel and stores its new state, so the next Start finds it as it was left. A
// value other than 0 or 1 changes nothing.
void Idioma::SacarBanderas() {
    SettingsStore& st = engine().store();
    const int state = st.getInt(keys::SaveBanderas);
    if (state == 0) {
        if (banderas) banderas->setBool("bandera", false);
        st.setInt(keys::SaveBanderas, 1);
    } else if (state == 1) {
        if (banderas) banderas->setBool("bandera", true);
        st.setInt(keys::SaveBanderas, 0);
    }
}

// The new value is stored along with the picture change; the hall reader takes its column letters
// from the same setting.
void Idioma::AudTextoBolas() {
    SettingsStore& st = engine().store();
    const int letra = st.getInt(keys::SaveLetra);
    if (letra == 0) {
        st.setInt(keys::SaveLetra, 1);
        showLetterPicture(true);
    } else if (letra == 1) {
        st.setInt(keys::SaveLetra, 0);
        showLetterPicture(false);
    }
}

void Idioma::describe(Reflection& r) {
    // A call without arguments selects index 0.
    r.opArgs("OcultarBanderas",
             [this](const Args& a) { OcultarBanderas(a.empty() ? 0 : a[0].asInt()); });
    r.op("SacarBanderas", [this] { SacarBanderas(); });
    r.op("AudTextoBolas", [this] { AudTextoBolas(); });
}

// texHistorial is not listed, so it may be left unset; its write is then skipped.
void Idioma::requiredReferences(Requirements& r) const {
    r.need("texBtnContinua", texBtnContinua);
    r.need("texBtnRepite", texBtnRepite);
    r.need("texARecupera", texARecupera);
    r.need("texARepite", texARepite);
    r.need("texColorCustom", texColorCustom);
    r.need("texColorSelec", texColorSelec);
    r.need("texCienBolas", texCienBolas);
    r.need("texLoteria", texLoteria);
    r.need("texModo", texModo);
    r.need("texDesde", texDesde);
    r.need("texHasta", texHasta);
    r.need("texAbc", texAbc);
    r.need("texAbc1", texAbc1);
    r.need("texAyuda", texAyuda);
    r.need("banderas", banderas);
    r.need("btnLetras", btnLetras);
    r.need("banderaLetra", banderaLetra);
}

}  // namespace tombola
