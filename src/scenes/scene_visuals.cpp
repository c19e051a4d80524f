#include "scenes/scene_visuals.hpp"

#include "engine/core/scene.hpp"
#include "scenes/juego_visuals.hpp"

namespace tombola::scenes {

void addVisuals(engine::Scene& scene) {
    if (scene.name() == "juego") addJuegoVisuals(scene);
}

}  // namespace tombola::scenes
