/*
 * Builds, blends, compares and takes apart rotations held as quaternions. Since q and -q describe
 * the same rotation, the blends flip one input when the dot product is negative, while Angle and
 * operator== take an absolute value. Slerp and Lerp only clamp t before calling their unclamped
 * forms, and RotateTowards turns a limit in degrees into a t for SlerpUnclamped. EulerAngles
 * undoes the multiplication order used in Euler, so the two must change together.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/detail/Basis.h"

namespace engine {

namespace {

// Between unit vectors this is the cosine of about 0.08 degrees. Between unit quaternions, whose
// dot is the cosine of half the turn, it stands for about 0.16 degrees.
constexpr float kParallelDot = 1.0f - 1e-6f;

Quaternion Scaled(const Quaternion& q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion Added(const Quaternion& a, const Quaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// Degrees wrapped into [0, 360); rounding that lands on 360 reads as 0.
float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 below.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Any unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(const Vector3& v) {
    // Crosses with an axis well away from v, as a nearly parallel one would give a vector too
    // short to normalise well.
    return Vector3::Cross(v, std::fabs(v.x) < 0.9f ? Vector3::Right() : Vector3::Up()).Normalized();
}

}  // namespace

namespace detail {

// Expects unit, perpendicular axes with Cross(right, up) == forward. Each branch takes one
// component from a square root and divides by s, four times that component, so the branch is
// chosen to keep s well above zero. A half turn about y has trace -1 and m11 largest: s = 4,
// giving (0, 1, 0, 0).
Quaternion RotationFromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // Matrix element m[row][column] with the axes as columns.
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace detail

float& Quaternion::operator[](int i) {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
}

float Quaternion::operator[](int i) const {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The rightmost factor acts first, hence z, x, y.
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::Euler(const Vector3& euler) {
    return Euler(euler.x, euler.y, euler.z);
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 unit = axis.Normalized();
    if (unit.SqrMagnitude() == 0.0f) return Identity();
    // A quaternion holds half the angle: 90 degrees about Up gives (0, 0.7071, 0, 0.7071).
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    const Vector3 right = Vector3::Cross(upwards.Normalized(), f);
    // The length of right is the sine of the angle between upwards and f, so near zero they leave
    // the roll undefined; a zero upwards lands here too.
    if (right.SqrMagnitude() < 1e-10f) return FromToRotation(Vector3::Forward(), f);
    const Vector3 r = right.Normalized();
    // Rebuilding up from f and r makes it perpendicular even when upwards was tilted.
    return detail::RotationFromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
    const Vector3 from = fromDirection.Normalized();
    const Vector3 to = toDirection.Normalized();
    if (from.SqrMagnitude() == 0.0f || to.SqrMagnitude() == 0.0f) return Identity();
    const float dot = Vector3::Dot(from, to);
    if (dot > kParallelDot) return Identity();
    // For opposite vectors the cross product and 1 + dot both vanish, and any perpendicular axis
    // gives a valid half turn.
    if (dot < -kParallelDot) return AngleAxis(180.0f, AnyPerpendicular(from));
    const Vector3 axis = Vector3::Cross(from, to);
    // Both parts carry the same factor, 2 * cos(half angle), so normalising leaves the half-angle
    // quaternion without trigonometry. At 90 degrees the axis length and w are both 1, and each
    // becomes 0.7071.
    return Normalize({axis.x, axis.y, axis.z, 1.0f + dot});
}

Quaternion Quaternion::Inverse(const Quaternion& rotation) {
    const float sqrNorm = Dot(rotation, rotation);
    if (sqrNorm < 1e-20f) return Identity();
    // Dividing by the squared length makes this a true inverse for non-unit input as well.
    return {-rotation.x / sqrNorm, -rotation.y / sqrNorm, -rotation.z / sqrNorm, rotation.w / sqrNorm};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion from = Normalize(a);
    Quaternion to = Normalize(b);
    float cosine = Dot(from, to);
    // Without the flip, going from 0 to 350 degrees about one axis would turn 350 degrees instead
    // of 10 the other way.
    if (cosine < 0.0f) {
        to = Scaled(to, -1.0f);
        cosine = -cosine;
    }
    // The sine below would be close to zero here, and over so small an arc a straight blend is as
    // good.
    if (cosine > kParallelDot) return Normalize(Added(from, Scaled(Added(to, Scaled(from, -1.0f)), t)));
    const float theta = std::acos(std::min(cosine, 1.0f));
    const float sine = std::sin(theta);
    return Normalize(
        Added(Scaled(from, std::sin((1.0f - t) * theta) / sine), Scaled(to, std::sin(t * theta) / sine)));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion to = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
    // The inputs are not normalised first, so a longer one weighs more. The turn is not quite even
    // in t either: a quarter of the way through 90 degrees gives about 21.6, not 22.5.
    return Normalize(Added(Scaled(a, 1.0f - t), Scaled(to, t)));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Also keeps the division below away from zero. With 90 degrees to go and a limit of 30, t is
    // 1/3.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The rotation taking a to b, measured by atan2 so that small angles keep their precision.
    const Quaternion delta = Inverse(Normalize(a)) * Normalize(b);
    const float sine = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    // The absolute w picks the shorter way round, keeping atan2 within a quarter turn and the
    // result within 180 degrees.
    return 2.0f * std::atan2(sine, std::fabs(delta.w)) * Mathf::Rad2Deg;
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalize(*this);
    // Elements of the rotation matrix R = Ry * Rx * Rz: row 1 is (cos x sin z, cos x cos z, -sin x).
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float cosPitch = std::hypot(m10, m11);
    // cosPitch is a length and never negative, so pitch stays within 90 degrees of level; -30 is
    // then returned as 330.
    const float pitch = std::atan2(-m12, cosPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Below this the yaw and roll terms are mostly rounding; folding them costs about as much (0.02 degrees).
    if (cosPitch > 5e-4f) {
        yaw = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: roll folds into yaw.
        yaw = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
            WrapDegrees(roll * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    // Rounding can push w just past 1, where acos gives NaN. A negative w is kept as the long way
    // round: -0.7071 reads as 270 degrees.
    angle = 2.0f * std::acos(std::clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    const float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
    // s is the sine of the half angle; near zero there is no axis to recover.
    axis = s < 1e-6f ? Vector3::Right() : Vector3(q.x / s, q.y / s, q.z / s);
}

bool operator==(const Quaternion& a, const Quaternion& b) {
    // Assumes unit length: an all-zero quaternion is not equal to itself.
    return std::fabs(Quaternion::Dot(a, b)) > kParallelDot;
}

}  // namespace engine
