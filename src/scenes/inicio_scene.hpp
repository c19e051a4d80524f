#pragma once
// "inicio": the start menu scene.

#include "engine/core/math.hpp"
#include "engine/core/scene.hpp"

namespace tombola::scenes {

// The decorative balls at the foot of the menu: their size and the floor
// they rest on, and the point of the world at the top of the row.
constexpr float kDecorativeBallRadius = 0.5f;
constexpr float kDecorativeFloorTop = -6.0f;
constexpr engine::Vec3 kDecorativeBallTop{0, kDecorativeFloorTop + 2 * kDecorativeBallRadius, 0};

void buildInicioScene(engine::Scene& scene);

}  // namespace tombola::scenes
