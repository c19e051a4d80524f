#include "scenes/scene_visuals.hpp"

#include "engine/core/scene.hpp"

namespace tombola::scenes {

void addVisuals(engine::Scene& scene) { (void)scene; }

}  // namespace tombola::scenes
