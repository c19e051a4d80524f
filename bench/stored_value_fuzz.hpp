#pragma once
// Stored-value fuzz: a seeded random stored state (every key of the game set
// to out-of-range, negative or huge ints, NaN and infinite floats, or the
// other kind), then the game scene loaded and played automatically for a
// while. What must hold: no crash, no hang, a sane time scale, game time that
// advances, no ball counted twice and never more counted than there are balls.

#include <cstdint>
#include <string>

#include "engine/store/settings_store.hpp"

namespace tombola::bench {

class StoredValueFuzz {
  public:
    struct Outcome {
        std::string failure;  // empty: everything held
        double gameSeconds = 0;
        double wallSeconds = 0;
        int counted = 0;
        float timeScale = 0;
    };

    // Writes the random state of `seed` into the store.
    static void fill(engine::SettingsStore& store, uint64_t seed);
    // One run: a fresh engine over the state of `seed`, `gameSeconds` of play.
    static Outcome run(uint64_t seed, double gameSeconds);
};

}  // namespace tombola::bench
