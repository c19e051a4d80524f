/*
 * Plain result of a ray query; a default one has zero distance and user.
 */
#pragma once

#include <cstdint>

#include "body_id.hpp"
#include "phys_math.hpp"

namespace tombola::engine {

struct RayHit {
    BodyId body{};
    std::uint64_t user = 0;
    PhysVec3 point{};
    PhysVec3 normal{};
    float distance = 0.0f;
};

}  // namespace tombola::engine
