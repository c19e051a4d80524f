#pragma once
// Registers every scene of the app, and the class-wide members scripts can reach.

namespace tombola::engine {
class Engine;
}

namespace tombola::scenes {

void registerScenes(engine::Engine& engine);
// The scene the app opens on.
const char* startSceneName();

}  // namespace tombola::scenes
