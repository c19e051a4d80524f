/*
 * Ties the speed slider to the stored speed and the engine's time scale. Start goes from store to
 * slider, BtnUp from slider to store, and both then refresh the label.
 */
#include "drum/speed_bombo.hpp"

#include <cstdio>
#include <string>

#include "core/keys.hpp"
#include "drum/drum_speed.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola {

using namespace engine;

void SpeedBombo::Start() {
    SettingsStore& st = engine().store();
    // Writes the default of 2.0 once; the marker keeps later starts from overwriting the player's
    // choice.
    if (st.getInt(keys::timeScalaIni) == 0) {
        st.batch([](SettingsStore::Batch& b) {
            b.setInt(keys::timeScalaIni, 1);
            b.setFloat(keys::SaveVelocidad, 2.0f);
        });
    }
    float speed = storedDrumSpeed(st);
    engine().setTimeScale(speed);
    if (sliderSpeed) sliderSpeed->setValueQuiet(speed);
    MostrarValor();
}

void SpeedBombo::MostrarValor() {
    if (!texSpeed || !sliderSpeed) return;
    char line[16];
    std::snprintf(line, sizeof line, "\xC3\x97%.1f",
                  static_cast<double>(sliderSpeed->value()));  // "×2.0"
    texSpeed->content = line;
}

void SpeedBombo::BtnUp() {
    if (!sliderSpeed) return;
    float v = sliderSpeed->value();
    engine().store().setFloat(keys::SaveVelocidad, v);
    // Read back through storedDrumSpeed, so the engine gets a value within limits whatever the
    // slider gave.
    engine().setTimeScale(storedDrumSpeed(engine().store()));
    MostrarValor();
}

void SpeedBombo::describe(Reflection& r) {
    r.op("BtnUp", [this] { BtnUp(); });
    r.readOnly("valor", [this] { return Value(texSpeed ? texSpeed->content : std::string()); });
}

void SpeedBombo::requiredReferences(Requirements& r) const { r.need("sliderSpeed", sliderSpeed); }

}  // namespace tombola
