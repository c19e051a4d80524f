#pragma once

#include "engine/core/scene.hpp"

namespace tombola::scenes {

// The "settings cannot be saved" strip under the top edge, in every scene:
// shown only while the store cannot keep what changes.
void addSavingNotice(engine::Scene& scene);

}  // namespace tombola::scenes
