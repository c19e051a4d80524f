/*
 * Copies the stored red, green and blue into the ball material once, at full opacity; without a
 * material it does nothing.
 */
#include "settings/bola_color.hpp"

#include "core/keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola {

void BolaColor::Start() {
    const engine::SettingsStore& st = engine().store();
    if (matColor)
        matColor->baseColor = {st.getFloat(keys::ColorRojo), st.getFloat(keys::ColorVerde),
                               st.getFloat(keys::ColorAzul), 1};
}

}  // namespace tombola
