/*
 * Keeps a letter's stored flag and its "ImgOff" child in step, using the object's name as the
 * letter's index.
 */
#include "menu/btn_abc.hpp"

#include <charconv>

#include "core/keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola {

using namespace engine;

void BtnAbc::Start() {
    const std::string& name = object().name();
    // from_chars leaves the value alone when the name does not start with a number, so such a
    // button acts on letter 0.
    numero = 0;
    std::from_chars(name.data(), name.data() + name.size(), numero);
    if (engine().store().getInt(keys::EliminaLetra(numero)) == 1)
        if (Object* off = object().findChild("ImgOff")) off->setActive(true);
}

void BtnAbc::BtnOnOff() {
    Object* off = object().findChild("ImgOff");
    if (!off) return;
    // The picture's state decides the toggle; the store follows it.
    const bool out = off->activeSelf();
    off->setActive(!out);
    engine().store().setInt(keys::EliminaLetra(numero), out ? 0 : 1);
}

void BtnAbc::describe(Reflection& r) {
    r.field("numero", numero);
    r.op("BtnOnOff", [this] { BtnOnOff(); });
}

}  // namespace tombola
