#pragma once

#include <cstdint>

#include "body_id.hpp"

namespace tombola::engine {

// One thing that happened during a fixed step. For trigger events `a` is the
// trigger and `b` the body that entered or left it.
struct PhysicsEvent {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };

    Kind kind = Kind::CollisionEnter;
    BodyId a{};
    BodyId b{};
    std::uint64_t userA = 0;
    std::uint64_t userB = 0;
    std::uint64_t step = 0;  // index of the fixed step that produced it

    friend bool operator==(const PhysicsEvent&, const PhysicsEvent&) = default;
};

}  // namespace tombola::engine
