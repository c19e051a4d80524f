#pragma once
// The stored choice of the drum turning above the hall's board: on unless
// the caller turned it off (on a machine too slow to draw it twice).

#include "engine/core/scene.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola::hall {

// The drum's stand in the game scene.
inline constexpr const char* kDrumRoot = "soporteBombo";

[[nodiscard]] bool drumShown(const engine::SettingsStore& store);
void setDrumShown(engine::SettingsStore& store, bool shown);

// Whether the scene has a drum to show (the game screen has; the menus not).
[[nodiscard]] bool sceneHasDrum(const engine::Scene& scene);
// Whether the hall asks its layout for the drum: the setting allows it and
// the scene has one (the layout then puts it where the display has room).
[[nodiscard]] bool drumWanted(const engine::SettingsStore& store, const engine::Scene* scene);

}  // namespace tombola::hall
