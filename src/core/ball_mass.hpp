#pragma once

// What a ball weighs. Every time a set is laid in the drum each ball gets a
// mass of its own, drawn uniformly from this range (both ends included), so
// that no ball of a set is steered out first by its weight. The drum, the
// menu's thrown balls and the fairness fingerprint all read these two.

namespace tombola {

inline constexpr float kBallMassMin = 40.0f;
inline constexpr float kBallMassMax = 50.0f;

// One mass drawn from `rng`: anything with rangeFloat(lo, hi), the engine's
// random source in the game.
template <class Random>
float drawBallMass(Random& rng) {
    return rng.rangeFloat(kBallMassMin, kBallMassMax);
}

}  // namespace tombola
