#pragma once
// The stored draw of the game in progress, as one set of keys: the balls out,
// the last-ten panel, the count and the resume flag.

#include "engine/store/settings_store.hpp"

namespace tombola {

// Writes the empty draw: nothing out, the panel empty, nothing to resume.
void eraseStoredDraw(engine::SettingsStore::Batch& b);

}  // namespace tombola
