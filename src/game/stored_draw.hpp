#pragma once
// The stored draw as one set of keys: the balls drawn, their count, the last
// ball, the resume button and the last-ten panel. Clearing it is one batch, so
// a kill at any moment leaves either the old game whole or no game at all.

#include "engine/store/settings_store.hpp"

namespace tombola {

class StoredDraw {
  public:
    // Adds the writes that forget the stored game to `b`.
    static void clear(engine::SettingsStore::Batch& b);
};

}  // namespace tombola
