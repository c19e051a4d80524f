#pragma once
// A camera. At most one camera of a scene is meant to be on at a time; the
// renderer draws through the first one that is on.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace tombola::engine {

class Camera : public Component {
    TOMBOLA_COMPONENT(Camera)
public:
    float fieldOfView = 50.0f;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    int depth = 0;  // among cameras that are on, the highest draws
    [[nodiscard]] bool wantsUpdate() const override { return false; }
};

}  // namespace tombola::engine

namespace tombola::engine {

// The world-space ray from a camera through a point of the screen (pixels,
// y down, on a screen of `width` x `height`).
struct ScreenRay {
    Vec3 origin;
    Vec3 direction;
};
ScreenRay screenPointToRay(const Camera& camera, float x, float y, float width, float height);

}  // namespace tombola::engine
