#include "engine/core/camera.hpp"

#include <cmath>

#include "engine/core/object.hpp"

namespace tombola::engine {

ScreenRay screenPointToRay(const Camera& camera, float x, float y, float width, float height) {
    // The camera looks along its +z with +y up.
    float aspect = height > 0 ? width / height : 1.0f;
    float t = std::tan(camera.fieldOfView * kDegToRad * 0.5f);
    float ndcX = width > 0 ? (2.0f * x / width - 1.0f) : 0.0f;
    float ndcY = height > 0 ? (1.0f - 2.0f * y / height) : 0.0f;
    Vec3 local{ndcX * t * aspect, ndcY * t, 1.0f};
    const Object& o = camera.object();
    return {o.position(), o.rotation().rotate(local).normalized()};
}

}  // namespace tombola::engine
