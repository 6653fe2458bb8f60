#pragma once
// Conversions between our math types and Bullet's. Both use the same quaternion
// algebra; glm stores (w, x, y, z), Bullet (x, y, z, w).
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Math.h"

namespace engine::detail {

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform MakeTransform(Vec3 position, Quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

}  // namespace engine::detail
