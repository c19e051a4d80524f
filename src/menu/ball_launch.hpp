#pragma once
// How a game starts from the menu: the decorative balls are thrown up one
// after another, in child order, and once the last has flown the game scene
// loads. The set buttons give each ball a fresh mass before its throw; the
// keypad throws them with the masses they have. Neither touches the draw:
// these balls stay in the menu scene, and the drum gives every ball of its
// own set a mass when the game scene lays it in.

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/task.hpp"

namespace tombola {

enum class ThrownMasses { Kept, Drawn };

// The sequence for the component that starts the game; `balls` is the
// parent of the decorative balls (may be empty: the scene still loads).
engine::Task launchBallsThenPlay(engine::Engine& eng, engine::Ref<engine::Object> balls,
                                 ThrownMasses masses);

}  // namespace tombola
