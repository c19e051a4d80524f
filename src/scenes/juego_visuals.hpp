#pragma once
// The looks of the game scene for the windowed run: meshes and materials for
// the drum (a gold wire cage, lid, paddles, ramp, funnel, neck, cover, gate,
// chute, bowl), its stand and axle, the board's tiles and backing,
// and a BallDresser that dresses each ball set as the drum fills. Reaches the
// scene's objects by name only.

namespace tombola::engine {
class Scene;
}

namespace tombola::scenes {

void addJuegoVisuals(engine::Scene& scene);

}  // namespace tombola::scenes
