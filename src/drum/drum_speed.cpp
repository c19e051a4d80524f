/*
 * Turns the stored speed into a time scale: -2 gives 1, 0.05 gives 0.1, 50 gives 10.
 */
#include "drum/drum_speed.hpp"

#include <algorithm>
#include <cmath>

#include "core/keys.hpp"

namespace tombola {

float storedDrumSpeed(const engine::SettingsStore& store) {
    float v = store.getFloat(keys::SaveVelocidad);
    if (!std::isfinite(v) || v <= 0.0f) return 1.0f;
    return std::clamp(v, kMinDrumSpeed, kMaxDrumSpeed);
}

}  // namespace tombola
