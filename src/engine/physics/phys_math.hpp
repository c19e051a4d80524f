#pragma once

// Small value types for the physics API. They keep Bullet out of every public
// header; the scene layer converts its own vectors and quaternions to these.

#include <cmath>

namespace tombola::engine {

struct PhysVec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend constexpr PhysVec3 operator+(PhysVec3 a, PhysVec3 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr PhysVec3 operator-(PhysVec3 a, PhysVec3 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr PhysVec3 operator-(PhysVec3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr PhysVec3 operator*(PhysVec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr PhysVec3 operator*(float s, PhysVec3 a) { return a * s; }
    friend constexpr bool operator==(PhysVec3 a, PhysVec3 b) = default;
};

constexpr float dot(PhysVec3 a, PhysVec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr PhysVec3 cross(PhysVec3 a, PhysVec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(PhysVec3 a) { return std::sqrt(dot(a, a)); }
inline PhysVec3 normalized(PhysVec3 a) {
    const float len = length(a);
    return len > 0.0f ? a * (1.0f / len) : PhysVec3{};
}

// Unit quaternion, w first.
struct PhysQuat {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static PhysQuat identity() { return {}; }
    // Rotation of `radians` about `axis` (need not be unit length).
    static PhysQuat fromAxisAngle(PhysVec3 axis, float radians) {
        const PhysVec3 n = normalized(axis);
        const float s = std::sin(radians * 0.5f);
        return {std::cos(radians * 0.5f), n.x * s, n.y * s, n.z * s};
    }

    friend constexpr PhysQuat operator*(PhysQuat a, PhysQuat b) {
        return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
                a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
    }
    friend constexpr bool operator==(PhysQuat a, PhysQuat b) = default;
};

constexpr PhysQuat conjugate(PhysQuat q) { return {q.w, -q.x, -q.y, -q.z}; }

// q * v * q^-1 for a unit quaternion.
constexpr PhysVec3 rotate(PhysQuat q, PhysVec3 v) {
    const PhysVec3 u{q.x, q.y, q.z};
    const PhysVec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

// A rigid placement: rotate, then translate.
struct PhysTransform {
    PhysVec3 position{};
    PhysQuat rotation{};

    constexpr PhysVec3 apply(PhysVec3 p) const { return rotate(rotation, p) + position; }
    // this * local: `local` expressed in this frame, returned in the parent frame.
    constexpr PhysTransform operator*(const PhysTransform& local) const {
        return {apply(local.position), rotation * local.rotation};
    }
};

}  // namespace tombola::engine
