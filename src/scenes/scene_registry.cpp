/*
 * Tells the engine how to build the app's four scenes by name, gives each scene a physics world,
 * and exposes two counters by name. Only the builder functions are handed over here; none of them
 * is called.
 */
#include "scenes/scene_registry.hpp"

#include "adverts/control_publicidad.hpp"
#include "draw/cuenco.hpp"
#include "engine/bodies/scene_physics.hpp"
#include "engine/core/engine.hpp"
#include "scenes/contador.hpp"
#include "scenes/historial_scene.hpp"
#include "scenes/inicio_scene.hpp"
#include "scenes/juego_scene.hpp"
#include "scenes/prueba_scene.hpp"

namespace tombola::scenes {

void registerScenes(engine::Engine& engine) {
    // Every scene has its own physics world.
    engine.addSceneSetup(
        [](engine::Scene& s) { s.addSystem(std::make_unique<engine::ScenePhysics>()); });
    engine.registerScene("prueba", buildPruebaScene);
    engine.registerScene("inicio", buildInicioScene);
    engine.registerScene("juego", buildJuegoScene);
    engine.registerScene("historial", buildHistorialScene);
    // Both counters are static members, so they are reached through the class and need no object.
    engine.classes().add(
        "Cuenco", [](engine::Reflection& r) { r.field("cuentaBolas", Cuenco::cuentaBolas); });
    engine.classes().add("Contador",
                         [](engine::Reflection& r) { r.field("total", Contador::total); });
}

// Must match one of the names registered above.
const char* startSceneName() { return "inicio"; }

}  // namespace tombola::scenes
