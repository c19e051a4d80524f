/*
 * Supplies the arithmetic that transforms are built on: vectors, quaternions that turn them, and
 * conversion to and from Euler degrees. Rotations are built from an axis and an angle, chained by
 * multiplication and applied with rotate(). Nothing here renormalises a product, so code that
 * keeps multiplying has to call normalized() itself.
 */
#pragma once
// Small value types for positions, rotations and colours. Rotations are unit
// quaternions; Euler angles are degrees applied in the order z, x, y (roll,
// then pitch, then yaw), the usual order for a y-up scene.

#include <cmath>

namespace tombola::engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec3 mul(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y + z * z); }
    // A zero vector stays zero instead of dividing by zero, so the result has length 1 or 0.
    [[nodiscard]] Vec3 normalized() const {
        float l = length();
        return l > 0 ? *this / l : Vec3{};
    }
};

constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    constexpr Quat() = default;
    constexpr Quat(float aw, float ax, float ay, float az) : w(aw), x(ax), y(ay), z(az) {}

    // A quaternion carries half the angle: 90 degrees about y gives w and y of about 0.707. A zero
    // axis leaves only w = cos(h), which is not a unit quaternion unless the angle is a multiple
    // of 360.
    static Quat axisAngle(Vec3 axis, float degrees) {
        Vec3 a = axis.normalized();
        float h = degrees * kDegToRad * 0.5f;
        float s = std::sin(h);
        return {std::cos(h), a.x * s, a.y * s, a.z * s};
    }

    // Euler degrees, applied z first, then x, then y.
    static Quat fromEuler(Vec3 deg) {
        return axisAngle({0, 1, 0}, deg.y) * axisAngle({1, 0, 0}, deg.x) *
               axisAngle({0, 0, 1}, deg.z);
    }

    [[nodiscard]] Vec3 toEuler() const;

    // The right-hand side acts first: (a * b).rotate(v) equals a.rotate(b.rotate(v)) for unit
    // quaternions.
    constexpr Quat operator*(Quat o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }
    // This is the inverse rotation only while the quaternion has unit length.
    [[nodiscard]] constexpr Quat conjugate() const { return {w, -x, -y, -z}; }
    [[nodiscard]] Quat normalized() const {
        float l = std::sqrt(w * w + x * x + y * y + z * z);
        return l > 0 ? Quat{w / l, x / l, y / l, z / l} : Quat{};
    }
    [[nodiscard]] constexpr Vec3 rotate(Vec3 v) const {
        // v' = q v q*, expanded.
        Vec3 u{x, y, z};
        // A quarter turn about y takes (0, 0, 1) to (1, 0, 0): t is (1.414, 0, 0), t * w adds (1,
        // 0, 0) and cross(u, t) adds (0, 0, -1).
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
};

inline Vec3 Quat::toEuler() const {
    // Inverse of fromEuler (R = Ry * Rx * Rz).
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinX = sinX > 1.0f ? 1.0f : (sinX < -1.0f ? -1.0f : sinX);
    float ex, ey, ez;
    // Within about a quarter degree of straight up or down, y and z turn about the same line and
    // only their combination can be recovered: fromEuler({90, 30, 10}) reads back as (90, 20, 0).
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: put all of the remaining turn into y.
        ex = std::copysign(kPi / 2.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    // Brings each angle into 0 up to 360, so a pitch of -30 reads as 330. fmod keeps the sign,
    // hence the added turn; a tiny negative such as -0.0001 would then show as 359.9999, so values
    // that close to a full turn become 0.
    auto wrap = [](float rad) {
        float d = rad * kRadToDeg;
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        if (d >= 359.9995f) d = 0.0f;
        return d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color blue{0, 0, 1, 1};
inline constexpr Color grey{0.5f, 0.5f, 0.5f, 1};
}  // namespace colors

}  // namespace tombola::engine
