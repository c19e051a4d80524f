#pragma once
// Where a touch goes that hits no interface element: the scene sets the
// callback (the game casts a ray from the camera to find a touched ball).

#include <functional>

#include "engine/core/component.hpp"

namespace tombola::engine {

class SceneTouch : public Component {
    TOMBOLA_COMPONENT(SceneTouch)
public:
    // Reference-screen coordinates (1920x1080, y down).
    std::function<void(float x, float y)> onSceneTouch;
    [[nodiscard]] bool wantsUpdate() const override { return false; }
};

}  // namespace tombola::engine
