#pragma once
// The renderer's matrices are glm's, column-major as OpenGL takes them; these
// are the few transforms it builds from the engine's positions and turns:
// object placement, camera view and projection. Camera space looks along its
// +z with +y up and +x to the right of the screen (as the engine's rays and
// the culling expect); clip depth runs from -1 at the near plane to 1 at the far.

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/math.hpp"

namespace tombola::render {

inline glm::vec3 toGlm(engine::Vec3 v) { return {v.x, v.y, v.z}; }
inline glm::quat toGlm(engine::Quat q) { return {q.w, q.x, q.y, q.z}; }

// A point's place through m (w = 1 in, the projective w out).
inline glm::vec4 transformPoint(const glm::mat4& m, engine::Vec3 p) {
    return m * glm::vec4(toGlm(p), 1.0f);
}

// Scale, then turn, then move.
inline glm::mat4 placement(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale) {
    glm::mat4 m = glm::scale(glm::mat4_cast(toGlm(rotation)), toGlm(scale));
    m[3] = glm::vec4(toGlm(position), 1.0f);
    return m;
}

// World to camera space for a camera at `eye` turned by `rotation`.
inline glm::mat4 cameraView(engine::Vec3 eye, engine::Quat rotation) {
    return glm::translate(glm::mat4_cast(glm::conjugate(toGlm(rotation))), -toGlm(eye));
}

// Camera space to clip space for a view that may lie off the axis: the
// tangents of its left, right, bottom and top edges at distance 1. glm's
// right-handed frustum looks along -z, so camera z is turned round before it
// (its left-handed one, in glm 0.9.9, shifts an off-axis view the wrong way).
inline glm::mat4 cameraFrustum(float left, float right, float bottom, float top, float nearPlane,
                               float farPlane) {
    const glm::mat4 lookingDownMinusZ =
        glm::frustumRH_NO(left * nearPlane, right * nearPlane, bottom * nearPlane, top * nearPlane,
                          nearPlane, farPlane);
    return glm::scale(lookingDownMinusZ, glm::vec3(1.0f, 1.0f, -1.0f));
}

}  // namespace tombola::render
