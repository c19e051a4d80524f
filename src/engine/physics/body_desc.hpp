#pragma once

#include <cstdint>

#include "phys_math.hpp"
#include "shape_desc.hpp"

namespace tombola::engine {

// Everything needed to create a body. Mass 0 makes a static body unless
// `kinematic` is set; `trigger` makes a volume with no contact response that
// reports TriggerEnter/TriggerExit instead of colliding.
struct BodyDesc {
    ShapeDesc shape;
    float mass = 0.0f;
    bool kinematic = false;
    bool trigger = false;
    bool enabled = true;
    float friction = 0.5f;
    float restitution = 0.0f;
    float rollingFriction = 0.0f;  // resists rolling; lets a ball come to rest in a dish
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    PhysVec3 position{};
    PhysQuat rotation{};
    std::uint64_t user = 0;  // the caller's id for this body, carried by events and ray hits
};

}  // namespace tombola::engine
