#pragma once
// Puts a ball back into the drum: stopped dead and moved to the drum's return
// point, then left to fall. The catch volumes and the bowl both use it.

#include "engine/core/object.hpp"

namespace tombola {

// Moves `ball` to `point` (when there is one) with no speed left.
void returnBallTo(engine::Object& ball, const engine::Object* point);

}  // namespace tombola
