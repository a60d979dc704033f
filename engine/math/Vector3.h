#pragma once

#include <cmath>

namespace engine {

struct Vector2;

// A point or direction in the left-handed world: +x right, +y up, +z forward; metres unless stated.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // z = 0.
    explicit Vector3(const Vector2& v);

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

    // Index 0..2 for x, y, z (asserted).
    float& operator[](int i);
    float operator[](int i) const;

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit length; zero for a vector shorter than 1e-5.
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }

    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x, y -= o.y, z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s, y *= s, z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s, y /= s, z /= s;
        return *this;
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b);
    static float SqrDistance(const Vector3& a, const Vector3& b);
    // t clamped to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Moves at most maxDistanceDelta (m) towards target; never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle in degrees, [-180, 180], signed by Dot(axis, Cross(from, to)): about Up, turning right is
    // positive.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // Zero when onNormal is (near) zero.
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    // inNormal is expected to be unit length.
    static Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    // Rotates a towards b and lerps the lengths; t clamped to [0, 1].
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Turns current towards target by at most maxRadiansDelta (radians) and changes its length by at most
    // maxMagnitudeDelta (m).
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // Critically damped spring, see Mathf::SmoothDamp; deltaTime in seconds.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

constexpr Vector3 operator+(Vector3 a, const Vector3& b) {
    return a += b;
}
constexpr Vector3 operator-(Vector3 a, const Vector3& b) {
    return a -= b;
}
constexpr Vector3 operator-(const Vector3& a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float s) {
    return a *= s;
}
constexpr Vector3 operator*(float s, Vector3 a) {
    return a *= s;
}
constexpr Vector3 operator/(Vector3 a, float s) {
    return a /= s;
}
inline Vector3 Vector3::Normalized() const {
    const float magnitude = Magnitude();
    return magnitude > 1e-5f ? *this / magnitude : Zero();
}
// Approximate: the squared distance is below 1e-10.
bool operator==(const Vector3& a, const Vector3& b);
inline bool operator!=(const Vector3& a, const Vector3& b) {
    return !(a == b);
}

}  // namespace engine
