#include "hall/hall_drum_setting.hpp"

#include "core/keys.hpp"

namespace tombola::hall {

bool drumShown(const engine::SettingsStore& store) { return store.getInt(keys::SaveBomboSala) != 1; }

void setDrumShown(engine::SettingsStore& store, bool shown) { store.setInt(keys::SaveBomboSala, shown ? 0 : 1); }

}  // namespace tombola::hall
