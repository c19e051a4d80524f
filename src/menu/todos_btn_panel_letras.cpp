/*
 * Puts the whole panel in or out at once: both ops run one routine that sets every button's
 * "ImgOff" child and stores one flag per letter in a single batch.
 */
#include "menu/todos_btn_panel_letras.hpp"

#include "core/keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola {

using namespace engine;

void TodosBtnPanelLetras::Start() { mi = &object(); }

void TodosBtnPanelLetras::setAll(bool out) {
    if (!mi) return;
    SettingsStore& st = engine().store();
    st.batch([&](SettingsStore::Batch& b) {
        for (size_t i = 0; i < mi->childCount(); ++i) {
            if (Object* off = mi->child(i)->findChild("ImgOff")) off->setActive(out);
            // The child index doubles as the letter index, so children in another order would flag
            // the wrong letters.
            b.setInt(keys::EliminaLetra(static_cast<int>(i)), out ? 1 : 0);
        }
    });
}

void TodosBtnPanelLetras::TodasOn() { setAll(false); }

void TodosBtnPanelLetras::TodasOf() { setAll(true); }

void TodosBtnPanelLetras::describe(Reflection& r) {
    r.op("TodasOn", [this] { TodasOn(); });
    r.op("TodasOf", [this] { TodasOf(); });
}

}  // namespace tombola
