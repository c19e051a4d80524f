#pragma once
// Animation drivers of the scenes: the show/hide and slide of interface
// panels and the moves of scene objects, driven by animator parameters.

#include <functional>
#include <string>

#include "engine/core/animator.hpp"
#include "engine/core/math.hpp"

namespace tombola::scenes {

// Slides the Layer on the animator's object between a hidden and a shown
// offset as the boolean `param` turns false and true; hidden at rest is
// also not drawn, so its buttons take no presses.
engine::Animator::Driver slideLayerOnBool(std::string param, float hiddenX, float hiddenY,
                                          double seconds);

// The same for an integer parameter: shown while `shownWhen(value)` holds.
engine::Animator::Driver slideLayerOnInt(std::string param, std::function<bool(int)> shownWhen,
                                         float hiddenX, float hiddenY, double seconds);

// Moves the animator's object from one local pose to another over `seconds`
// once the integer `param` equals `value` (a camera move, for one).
engine::Animator::Driver moveOnInt(std::string param, int value, engine::Vec3 fromPos,
                                   engine::Vec3 fromEuler, engine::Vec3 toPos, engine::Vec3 toEuler,
                                   double seconds);

}  // namespace tombola::scenes
