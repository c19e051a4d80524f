#pragma once
// Gives a freshly built scene what only the windowed run needs: its looks
// (meshes, materials, pictures) and its key table (which button each key
// presses). Headless runs skip it. Dispatches on the scene's name.

namespace tombola::engine {
class Scene;
}

namespace tombola::scenes {

void addVisuals(engine::Scene& scene);

}  // namespace tombola::scenes
