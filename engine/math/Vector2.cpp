/*
 * Implements the two-component operations that need square roots, trigonometry or clamping.
 * Lengths are tested before they divide, so a zero vector gives zero, the target or an angle of 0
 * instead of NaN. The functions keep no state: the velocity of SmoothDamp belongs to the caller,
 * who passes it back on each step.
 */
#include "engine/math/Vector2.h"

#include <algorithm>
#include <cassert>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/math/detail/SmoothDamp.h"

namespace engine {

namespace {
constexpr float kNormalizeEpsilon = 1e-5f;
// Squared, so operator== needs no square root: 1e-10 is a separation of 1e-5.
constexpr float kEqualSqrDistance = 1e-10f;
}  // namespace

Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

float& Vector2::operator[](int i) {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
}

float Vector2::operator[](int i) const {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
}

Vector2 Vector2::Normalized() const {
    const float magnitude = Magnitude();
    return magnitude > kNormalizeEpsilon ? *this / magnitude : Zero();
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float distance = toTarget.Magnitude();
    // The zero test covers a negative maxDistanceDelta, which fails the first test even at the
    // target and would lead to a division by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1 for parallel vectors, and acos would then return
    // NaN.
    const float cosine = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    const float angle = Angle(from, to);
    // The sign is that of the cross product's z: (1, 0) to (0, 1) gives 1, so +90; swapped, it
    // gives -90.
    return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // Assumes a unit normal: (1, -1) off (0, 1) has a dot of -1 and becomes (1, 1).
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vector2 Vector2::Max(const Vector2& a, const Vector2& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
    const float sqrMagnitude = vector.SqrMagnitude();
    // Also returns a zero vector here, before the division.
    if (sqrMagnitude <= maxLength * maxLength) return vector;
    return vector / std::sqrt(sqrMagnitude) * maxLength;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return detail::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime, Dot,
                              ClampMagnitude);
}

bool operator==(const Vector2& a, const Vector2& b) {
    return (a - b).SqrMagnitude() < kEqualSqrDistance;
}

}  // namespace engine
