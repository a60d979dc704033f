#pragma once

// The one place that includes Bullet. Debian's libbullet-dev links the single-precision libraries
// (libBulletDynamics.so, not the -float64 ones), so BT_USE_DOUBLE_PRECISION stays undefined and btScalar is
// float.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

static_assert(sizeof(btScalar) == sizeof(float), "the system Bullet is built for float");

namespace engine::detail {

// Both sides use the same axes and the same quaternion algebra, so values pass through unchanged.
inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace engine::detail
