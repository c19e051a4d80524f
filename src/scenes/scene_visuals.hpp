#pragma once
// Gives a freshly built scene its looks (meshes, materials, pictures) for the
// windowed run; headless runs skip it. Dispatches on the scene's name.

namespace tombola::engine {
class Scene;
}

namespace tombola::scenes {

void addVisuals(engine::Scene& scene);

}  // namespace tombola::scenes
