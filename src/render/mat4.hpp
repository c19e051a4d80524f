#pragma once
// A 4x4 matrix in OpenGL's column-major order, and the few transforms the
// renderer builds: object placement, camera view and projection.

#include <array>

#include "engine/core/math.hpp"

namespace tombola::render {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    [[nodiscard]] float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
                r.at(rr, c) = s;
            }
        return r;
    }

    // Scale, then turn, then move.
    static Mat4 place(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale) {
        Mat4 r;
        engine::Vec3 ax = rotation.rotate({1, 0, 0}) * scale.x;
        engine::Vec3 ay = rotation.rotate({0, 1, 0}) * scale.y;
        engine::Vec3 az = rotation.rotate({0, 0, 1}) * scale.z;
        r.m = {ax.x, ax.y, ax.z, 0, ay.x, ay.y, ay.z, 0, az.x, az.y, az.z, 0, position.x, position.y, position.z, 1};
        return r;
    }

    // World to camera space for a camera at `eye` turned by `rotation`; the
    // camera looks along its +z with +y up, +x to the right of the screen.
    static Mat4 view(engine::Vec3 eye, engine::Quat rotation) {
        engine::Quat inv = rotation.conjugate();
        engine::Vec3 ax = inv.rotate({1, 0, 0}), ay = inv.rotate({0, 1, 0}), az = inv.rotate({0, 0, 1});
        engine::Vec3 t = inv.rotate(eye) * -1.0f;
        Mat4 r;
        r.m = {ax.x, ax.y, ax.z, 0, ay.x, ay.y, ay.z, 0, az.x, az.y, az.z, 0, t.x, t.y, t.z, 1};
        return r;
    }

    // Camera space (+z ahead) to clip space; tanX and tanY are the half
    // extents of the view at distance 1.
    static Mat4 perspective(float tanX, float tanY, float nearPlane, float farPlane) {
        Mat4 r;
        r.m.fill(0);
        r.at(0, 0) = 1.0f / tanX;
        r.at(1, 1) = 1.0f / tanY;
        r.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
        r.at(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
        r.at(3, 2) = 1.0f;
        return r;
    }

    // The same for a view that may lie off the axis: the tangents of its
    // left, right, bottom and top edges at distance 1.
    static Mat4 frustum(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
        Mat4 r;
        r.m.fill(0);
        r.at(0, 0) = 2.0f / (right - left);
        r.at(0, 2) = -(right + left) / (right - left);
        r.at(1, 1) = 2.0f / (top - bottom);
        r.at(1, 2) = -(top + bottom) / (top - bottom);
        r.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
        r.at(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
        r.at(3, 2) = 1.0f;
        return r;
    }

    [[nodiscard]] engine::Vec3 transformPoint(engine::Vec3 p, float* wOut = nullptr) const {
        float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
        float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
        float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
        float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
        if (wOut) *wOut = w;
        return {x, y, z};
    }
};

}  // namespace tombola::render
