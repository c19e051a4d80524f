#pragma once
// The pointer (finger or mouse) as components may read it: where it is on
// the reference screen and whether it is held down. Installed on every scene;
// reach it with scene().system<PointerState>().

#include "engine/core/scene_hooks.hpp"

namespace tombola::engine {

class PointerState : public SceneSystem {
public:
    [[nodiscard]] float x() const { return x_; }
    [[nodiscard]] float y() const { return y_; }
    [[nodiscard]] bool held() const { return held_; }
    void set(float px, float py, bool isHeld) {
        x_ = px;
        y_ = py;
        held_ = isHeld;
    }

private:
    float x_ = 0, y_ = 0;
    bool held_ = false;
};

}  // namespace tombola::engine
