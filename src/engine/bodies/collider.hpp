#pragma once
// A collision shape on a scene object. With a RigidBody on the same object it
// is that body's shape; without one it is fixed scenery that follows its
// object when the object is moved or turned (the turning drum, the gate).
// Switching the component off takes the shape out of the world.

#include "engine/core/component.hpp"
#include "engine/physics/body_id.hpp"
#include "engine/physics/shape_desc.hpp"

namespace tombola::engine {

class Collider : public Component {
    TOMBOLA_COMPONENT(Collider)
  public:
    explicit Collider(ShapeDesc s = ShapeDesc::sphere(0.5f)) : shape(std::move(s)) {}

    ShapeDesc shape;
    bool isTrigger = false;
    float friction = 0.5f;
    float restitution = 0.0f;

    [[nodiscard]] bool wantsUpdate() const override { return false; }

    // Set by the scene's physics.
    BodyId body{};
};

}  // namespace tombola::engine
