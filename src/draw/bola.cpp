/*
 * Turns a press on the screen into a tap on the resting ball: a ray from the pointer finds the
 * object, and Cuenco decides whether the tap counts.
 */
#include "draw/bola.hpp"

#include "draw/cuenco.hpp"
#include "engine/bodies/scene_physics.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/engine.hpp"

namespace tombola {

using namespace engine;

namespace {}  // namespace

void Bola::TapSelect() {
    const Camera* cam = engine::mainCamera(scene());
    auto* physics = scene().system<ScenePhysics>();
    if (!cam || !physics) return;
    const auto& p = engine().pointer();
    auto result = physics->raycastFromScreen(*cam, p.x, p.y, 1000.0f);
    if (!result) return;
    // A miss returned above, so hit keeps the last object struck, whatever its tag.
    hit = result->object;
    if (result->object->tag() == "bolaToque") scrCuenco->ballTapped(*result->object);
}

void Bola::requiredReferences(Requirements& r) const { r.need("scrCuenco", scrCuenco); }

void Bola::describe(Reflection& r) {
    r.readOnly("hit", [this] { return Value(hit ? hit->name() : std::string()); });
    r.op("TapSelect", [this] { TapSelect(); });
}

}  // namespace tombola
