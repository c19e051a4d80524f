#pragma once

// Conversions between the public value types and Bullet's. Internal header:
// only the physics sources include it.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "phys_math.hpp"

namespace tombola::engine::bullet {

inline btVector3 toBt(PhysVec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(PhysQuat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(PhysVec3 p, PhysQuat q) { return btTransform(toBt(q), toBt(p)); }
inline btTransform toBt(const PhysTransform& t) { return toBt(t.position, t.rotation); }

inline PhysVec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline PhysQuat fromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline PhysTransform fromBt(const btTransform& t) {
    return {fromBt(t.getOrigin()), fromBt(t.getRotation())};
}

}  // namespace tombola::engine::bullet
