#pragma once
// The stored choice of the drum turning above the hall's board: on unless
// the caller turned it off (on a machine too slow to draw it twice).

#include "engine/store/settings_store.hpp"

namespace tombola::hall {

[[nodiscard]] bool drumShown(const engine::SettingsStore& store);
void setDrumShown(engine::SettingsStore& store, bool shown);

}  // namespace tombola::hall
