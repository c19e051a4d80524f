#pragma once
// A camera. The main camera of a scene is the one of highest depth among
// those on that are not insets; insets draw over it, each in its viewport.
// A camera with a framing fits that box of the world into its viewport
// whatever the window's shape; without one, its field of view is the
// height of a 16:9 picture that fits the viewport, with more round it.

#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/rect.hpp"

namespace tombola::engine {

struct CameraFraming {
    // Boxes of the world, along its axes; the view holds them all.
    struct Box {
        Vec3 centre;
        Vec3 halfExtents;
    };
    std::vector<Box> boxes;
    // Where the box sits in a viewport of another shape: 0 at its left
    // (top) edge, 1 at its right (bottom) edge, the rest of the view beside.
    float alignX = 0.5f, alignY = 0.5f;
};

class Camera : public Component {
    TOMBOLA_COMPONENT(Camera)
  public:
    float fieldOfView = 50.0f;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    int depth = 0;  // among cameras that are on, the highest draws
    // The part of the window the picture goes to, in interface units; empty
    // is the whole window. The scene's layout sets it.
    Rect viewport;
    bool inset = false;
    std::optional<CameraFraming> framing;
    [[nodiscard]] bool wantsUpdate() const override { return false; }
};

// The camera's view of the whole window as tangents at distance 1 (camera
// space: +x right, +y up, +z ahead), so that its viewport shows what it
// frames; the same for drawing and for touches.
struct CameraFrustum {
    float left = -1, right = 1, bottom = -1, top = 1;
};
// unitsW x unitsH: the interface space the viewport is given in.
CameraFrustum cameraFrustum(const Camera& camera, float unitsW, float unitsH);

// The world-space ray from a camera through a point of the interface space
// (units, y down, of size unitsW x unitsH).
struct ScreenRay {
    Vec3 origin;
    Vec3 direction;
};
ScreenRay screenPointToRay(const Camera& camera, float x, float y, float unitsW, float unitsH);

// Where a world point lands in the interface space; nothing when it is
// behind the camera.
std::optional<Vec3> worldToInterface(const Camera& camera, Vec3 world, float unitsW, float unitsH);

// The camera that draws the scene's main picture.
const Camera* mainCamera(const class Scene& scene);

// Whether two cameras draw the same picture: at the same place, turned
// alike, with the same viewport, lens and framing.
bool seeAlike(const Camera& a, const Camera& b);

}  // namespace tombola::engine
