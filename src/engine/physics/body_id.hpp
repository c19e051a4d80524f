#pragma once

#include <cstdint>

namespace tombola::engine {

// Handle to a body of a PhysicsWorld. The generation makes a handle to a removed
// body detectably stale even after its slot is reused.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live body

    constexpr bool isNull() const { return generation == 0; }
    friend constexpr bool operator==(BodyId, BodyId) = default;
};

}  // namespace tombola::engine
