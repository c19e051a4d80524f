#include "scenes/scene_registry.hpp"

#include "engine/core/engine.hpp"
#include "scenes/contador.hpp"
#include "scenes/prueba_scene.hpp"

namespace tombola::scenes {

void registerScenes(engine::Engine& engine) {
    engine.registerScene("prueba", buildPruebaScene);
    engine.classes().add("Contador", [](engine::Reflection& r) { r.field("total", Contador::total); });
}

const char* startSceneName() { return "prueba"; }

}  // namespace tombola::scenes
