#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

// A rotation. Angles are in degrees. Euler angles apply z, then x, then y (roll, pitch, yaw).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Index 0..3 for x, y, z, w (asserted).
    float& operator[](int i);
    float operator[](int i) const;

    // Rotates about z, then x, then y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler);
    // Identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // +z turned to forward, +y as close to upwards as it can be. Identity for a zero forward; a forward
    // parallel to upwards (or a zero upwards) still looks along forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::Up());
    // The shortest rotation taking fromDirection to toDirection; identity when either is zero.
    static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
    // Identity for a zero quaternion.
    static Quaternion Inverse(const Quaternion& rotation);
    // Shortest path; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear blend along the shortest path; t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta; never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // Degrees between two rotations, [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Unit length; identity for a (near) zero quaternion.
    static Quaternion Normalize(const Quaternion& q) {
        const float magnitude = std::sqrt(Dot(q, q));
        if (magnitude < 1e-5f) return Identity();
        const float s = 1.0f / magnitude;
        return {q.x * s, q.y * s, q.z * s, q.w * s};
    }

    Quaternion Normalized() const { return Normalize(*this); }
    // Each angle in [0, 360).
    Vector3 EulerAngles() const;
    // Angle in degrees [0, 360], axis of unit length (Right for identity).
    void ToAngleAxis(float& angle, Vector3& axis) const;
};

// Applies b first, then a. Inline: rig and IK code multiplies rotations in its innermost loops.
inline Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
    const Vector3 u{rotation.x, rotation.y, rotation.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, point);
    return point + rotation.w * t + Vector3::Cross(u, t);
}
// Approximate: the two describe the same rotation up to float rounding (|dot| > 1 - 1e-6).
bool operator==(const Quaternion& a, const Quaternion& b);
inline bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

}  // namespace engine
