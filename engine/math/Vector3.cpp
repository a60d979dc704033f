/*
 * Implements the three-component operations, from distances and projections to turning one
 * direction into another. Slerp clamps t and hands over to SlerpUnclamped, which RotateTowards
 * also uses after turning its radian limit into a fraction of the whole angle. Angle works in
 * degrees, so RotateTowards converts before comparing. Vectors too short to have a direction fall
 * back to straight-line movement.
 */
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cassert>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/detail/SmoothDamp.h"

namespace engine {

namespace {
// The shortest length that normalises (as Normalized does).
constexpr float kNormalizeEpsilon = 1e-5f;
// Compared with a squared distance, so points less than 1e-5 apart count as equal.
constexpr float kEqualSqrDistance = 1e-10f;
}  // namespace

Vector3::Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

float& Vector3::operator[](int i) {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
}

float Vector3::operator[](int i) const {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).Magnitude();
}

float Vector3::SqrDistance(const Vector3& a, const Vector3& b) {
    return (a - b).SqrMagnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float distance = toTarget.Magnitude();
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    // From the origin to (3, 4, 0) with a step of 2, the distance is 5 and the result (1.2, 1.6,
    // 0).
    return current + toTarget / distance * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = Angle(from, to);
    // Forward to Right has the cross product (0, 1, 0), so about Up the angle is +90. A dot of
    // zero, as for opposite vectors, keeps the angle positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    const float sqrMagnitude = onNormal.SqrMagnitude();
    if (sqrMagnitude < Mathf::Epsilon * 8.0f) return Zero();
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0)
    // scales by 6 / 4 and gives (3, 0, 0).
    return onNormal * (Dot(vector, onNormal) / sqrMagnitude);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    // With a near-zero planeNormal the projection is zero and the vector comes back unchanged.
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    const float sqrMagnitude = vector.SqrMagnitude();
    if (sqrMagnitude <= maxLength * maxLength) return vector;
    return vector / std::sqrt(sqrMagnitude) * maxLength;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    // A vector this short has no usable direction to rotate, so the points are blended directly.
    if (lengthA < kNormalizeEpsilon || lengthB < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    // Length and direction are blended apart: halfway between lengths 1 and 3 the result has
    // length 2, wherever it points.
    const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    const float angle = Angle(dirA, dirB);
    Vector3 axis = Cross(dirA, dirB);
    // The cross product of unit vectors has the sine of their angle as its length, so a tiny one
    // means the same or opposite directions and gives no reliable axis. The dot tells the two
    // apart. For opposites, Right serves as the helper unless dirA lies close to the x axis, where
    // that cross product would nearly vanish too.
    if (axis.SqrMagnitude() < 1e-12f) {
        if (Dot(dirA, dirB) > 0.0f) return LerpUnclamped(dirA, dirB, t).Normalized() * length;
        // Opposite directions: any perpendicular axis is a shortest path.
        axis = Cross(dirA, std::fabs(dirA.x) < 0.9f ? Right() : Up());
    }
    return Quaternion::AngleAxis(angle * t, axis) * dirA * length;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float currentLength = current.Magnitude();
    const float targetLength = target.Magnitude();
    const float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    if (currentLength < kNormalizeEpsilon || targetLength < kNormalizeEpsilon) {
        // Without two directions there is no turn to limit, so maxMagnitudeDelta alone bounds the
        // step.
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const float angle = Angle(current, target) * Mathf::Deg2Rad;
    // The direction arrives at once, but length may still be on its way to the target's. The
    // second test keeps a near-zero angle out of the division below.
    if (angle <= maxRadiansDelta || angle < 1e-6f) return target / targetLength * length;
    // Unit inputs make the slerp a pure turn, and length is applied afterwards. With 90 degrees to
    // go and a limit of 30 degrees in radians, t is 1/3.
    return SlerpUnclamped(current / currentLength, target / targetLength, maxRadiansDelta / angle) * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return detail::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime, Dot,
                              ClampMagnitude);
}

bool operator==(const Vector3& a, const Vector3& b) {
    return (a - b).SqrMagnitude() < kEqualSqrDistance;
}

}  // namespace engine
