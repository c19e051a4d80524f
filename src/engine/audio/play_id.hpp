#pragma once

#include <cstdint>

namespace tombola::engine {

// Names one play of a clip on a device. Ids are never reused, so an id kept after
// its play ended (or was replaced) simply reads as not playing.
struct PlayId {
    std::uint64_t value = 0;

    bool valid() const { return value != 0; }
    friend bool operator==(PlayId, PlayId) = default;
};

}  // namespace tombola::engine
