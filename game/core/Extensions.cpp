/*
 * Stateless helpers for angles, rotations, vectors and facing tests. Angles are in degrees, except
 * the heading of Ray. Angle functions go through WrapInto360 and WrapInto180, and the overloads
 * for scene objects take a transform snapshot and pass on to the vector forms. Some functions
 * write to their arguments: SmoothDampQuaternion updates velocity, and LookRotation changes
 * forward and up.
 */
#include "game/core/Extensions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace game {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Vectors of this length or shorter normalize to zero instead of being divided by a tiny number.
constexpr float kNormalizeEpsilon = 0.00001f;

// Subtract 360 while above 360, add 360 while below 0: (0, 360] from above, [0, 360) from below. Done with an
// exact fmod so that large angles cannot spin the loop forever.
float WrapInto360(float angle) {
    // fmod of an infinity is NaN, so infinities and NaN go back unchanged.
    if (!std::isfinite(angle)) return angle;
    if (angle > 360.0f) {
        const float wrapped = std::fmod(angle, 360.0f);
        // A multiple of 360 from above ends at 360, not 0: 720 gives 360, and 725 gives 5.
        return wrapped == 0.0f ? 360.0f : wrapped;
    }
    if (angle < 0.0f) {
        const float wrapped = std::fmod(angle, 360.0f);
        // -30 gives 330. For -360 fmod returns negative zero, which is replaced by plain 0.
        return wrapped < 0.0f ? wrapped + 360.0f : 0.0f;
    }
    return angle;
}

// Into (-180, 180].
float WrapInto180(float angle) {
    const float wrapped = WrapInto360(angle);
    // 270 becomes -90, and -190 becomes 170.
    return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

}  // namespace

Quaternion Extensions::PlainRotation(const Vector3& euler) {
    return Quaternion::Euler(0.0f, euler.y, 0.0f);
}

// The limits are wrapped like the angle, so 330 to 30 means -30 to 30, and an angle of 350 returns
// -10. min is tested first and wins if the wrapped limits are reversed.
float Extensions::ClampAngle(float angle, float min, float max) {
    angle = WrapInto180(angle);
    min = WrapInto180(min);
    max = WrapInto180(max);
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

float Extensions::NormalizeAngle(float angle) {
    return WrapInto360(angle);
}

Vector3 Extensions::MoveTowardsAngle(const Vector3& current, const Vector3& target, float maxDelta) {
    return {Mathf::MoveTowardsAngle(current.x, target.x, maxDelta),
            Mathf::MoveTowardsAngle(current.y, target.y, maxDelta),
            Mathf::MoveTowardsAngle(current.z, target.z, maxDelta)};
}

Quaternion Extensions::SmoothDampQuaternion(const Quaternion& current, const Quaternion& target,
                                            Vector3& velocity, float smoothTime, float maxSpeed,
                                            float deltaTime) {
    // The caller keeps velocity between calls, so a NaN left in it would spoil each later frame.
    if (std::isnan(velocity.Magnitude())) velocity = zero;
    const Vector3 from = current.EulerAngles();
    const Vector3 to = target.EulerAngles();
    Vector3 result;
    for (int axis = 0; axis < 3; ++axis) {
        const float delta = to[axis] - from[axis];
        // Takes the short way round: from 350 to 10 the delta -340 becomes 20, so the axis heads
        // for 370 instead of turning back.
        float shortest = Mathf::Clamp(delta - std::floor(delta / 360.0f) * 360.0f, 0.0f, 360.0f);
        if (shortest > 180.0f) shortest -= 360.0f;
        result[axis] = Mathf::SmoothDamp(from[axis], from[axis] + shortest, velocity[axis], smoothTime,
                                         maxSpeed, deltaTime);
    }
    return Quaternion::Euler(result);
}

Quaternion Extensions::ClampRotation(const Quaternion& rotation, float maxAngle) {
    float angle = 0.0f;
    Vector3 axis;
    rotation.ToAngleAxis(angle, axis);
    // Turns 350 into -10, so a maxAngle of 30 leaves a small backward turn as it is.
    if (angle > 180.0f) angle -= 360.0f;
    return Quaternion::AngleAxis(Mathf::Clamp(angle, -maxAngle, maxAngle), axis);
}

Quaternion Extensions::ClampRotationAroundAxis(const Quaternion& rotation, int axis, float min, float max) {
    if (axis < 0 || axis > 3) throw std::out_of_range("Invalid Quaternion index!");
    // A half turn has w = 0 and can't be divided by w, so it is returned unclamped.
    if (rotation.w == 0.0f) return rotation;
    Quaternion q(rotation.x / rotation.w, rotation.y / rotation.w, rotation.z / rotation.w, 1.0f);
    // After the division by w, a turn about this axis alone is stored as the tangent of its half
    // angle. With max 40, a 60 degree turn goes from tan 30 to tan 20.
    const float angle = Mathf::Clamp(2.0f * Mathf::Rad2Deg * std::atan(q[axis]), min, max);
    q[axis] = std::tan(0.5f * Mathf::Deg2Rad * angle);
    return q;
}

Quaternion Extensions::LookRotation(Vector3& forward) {
    Vector3 up = Vector3::Up();
    return LookRotation(forward, up);
}

Quaternion Extensions::LookRotation(Vector3& forward, Vector3& up) {
    // Copied because up is overwritten before the final call needs the original.
    const Vector3 upwards = up;
    forward = Normalize(forward);
    const Vector3 side = Normalize(Vector3::Cross(upwards, forward));
    // up is now at right angles to forward. If the two inputs were parallel, side is zero and so
    // is up.
    up = Vector3::Cross(forward, side);
    return Quaternion::LookRotation(forward, upwards);
}

// Heading 0 points along +x and a quarter turn along +z; the height stays that of point.
Vector3 Extensions::Ray(const Vector3& point, float headingRadians, float distance) {
    return {point.x + std::cos(headingRadians) * distance, point.y,
            point.z + std::sin(headingRadians) * distance};
}

Vector3 Extensions::Normalize(const Vector3& v) {
    const float length = v.Magnitude();
    return length > kNormalizeEpsilon ? v / length : zero;
}

Vector3 Extensions::Limit(const Vector3& v, float value) {
    const float sqrLength = v.SqrMagnitude();
    // Comparing squares saves a root for short vectors. A zero vector returns here, so no division
    // by zero follows. Limiting (3, 0, 4) to 2.5 gives (1.5, 0, 2).
    if (sqrLength <= value * value) return v;
    return v / std::sqrt(sqrLength) * value;
}

bool Extensions::IsValid(const Vector3& v) {
    // Only NaN is rejected; infinite components pass.
    return !std::isnan(v.x) && !std::isnan(v.y) && !std::isnan(v.z);
}

float Extensions::Distance(const Vector3& a, const Vector3& b) {
    return std::sqrt(DistanceSquared(a, b));
}

float Extensions::DistanceSquared(const Vector3& a, const Vector3& b) {
    return (a - b).SqrMagnitude();
}

float Extensions::Distance2d(const Vector3& a, const Vector3& b) {
    return std::sqrt(Distance2dSquared(a, b));
}

// Height is ignored: (0, 5, 0) and (3, -2, 4) give 25.
float Extensions::Distance2dSquared(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

float Extensions::Distance(const ISceneObjectTransform& a, const ISceneObjectTransform& b) {
    return Distance(a.transformSnapshot().position, b.transformSnapshot().position);
}

float Extensions::Distance(const ISceneObjectTransform& a, const Vector3& point) {
    return Distance(a.transformSnapshot().position, point);
}

bool Extensions::IsFacing(const ISceneObjectTransform& object, const Vector3& point, float angle) {
    // One snapshot supplies both position and forward, so they belong to the same moment.
    const TransformSnapshot snapshot = object.transformSnapshot();
    const Vector3 direction = Normalize(point - snapshot.position);
    const Vector3& forward = snapshot.forward;
    const float denominator = std::sqrt(direction.SqrMagnitude() * forward.SqrMagnitude());
    // With the point at the object's own position there is no direction; the angle counts as 0,
    // and any positive limit passes.
    if (denominator < 1e-15f) return angle > 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = Mathf::Clamp(Vector3::Dot(direction, forward) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg < angle;
}

bool Extensions::IsFacing(const ISceneObjectTransform& object, const ISceneObjectTransform& other,
                          float angle) {
    return IsFacing(object, other.transformSnapshot().position, angle);
}

bool Extensions::IsFacing(const ISceneObjectTransform& object, const ISceneObjectTransform& other) {
    // The angle is measured from forward to either side, so 90 covers the front half; exactly 90
    // does not count.
    return IsFacing(object, other, 90.0f);
}

}  // namespace game
