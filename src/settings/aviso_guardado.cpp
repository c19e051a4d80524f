/*
 * Shows or hides a warning according to whether the store reports that saving fails. Start and
 * each Update ask the store afresh, so the warning comes and goes by itself, and its words follow
 * a change of language while it is up.
 */
#include "settings/aviso_guardado.hpp"

#include "core/keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola {

using namespace engine;

const char* AvisoGuardado::texto(int idioma) {
    switch (idioma) {
        case 1:
            return "No se pueden guardar los ajustes";
        case 2:
            return "Não é possível guardar as definições";
        case 3:
            return "Les réglages ne peuvent pas être enregistrés";
        // Unknown codes get English too.
        default:
            return "Settings cannot be saved";
    }
}

void AvisoGuardado::Start() {
    // A layer assigned beforehand wins over the one on this object.
    if (!capa) capa = object().get<Layer>();
    refresh();
}

void AvisoGuardado::Update() { refresh(); }

void AvisoGuardado::refresh() {
    const SettingsStore& st = engine().store();
    const bool failing = st.savingFails();
    if (capa) capa->shown = failing;
    if (failing && texAviso) texAviso->content = texto(st.getInt(keys::SaveIdioma));
}

void AvisoGuardado::describe(Reflection& r) {
    r.readOnly("aviso", [this] { return Value(capa && capa->shown); });
}

}  // namespace tombola
