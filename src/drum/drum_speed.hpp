#pragma once
// The stored drum speed as a usable time scale. A stored value that would
// freeze the game (0, negative, not a number) or run it out of control is
// replaced by the nearest sensible one.

#include "engine/store/settings_store.hpp"

namespace tombola {

inline constexpr float kMinDrumSpeed = 0.1f;
inline constexpr float kMaxDrumSpeed = 10.0f;

float storedDrumSpeed(const engine::SettingsStore& store);

}  // namespace tombola
