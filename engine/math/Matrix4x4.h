#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 matrix acting on column vectors (M * v); stored column by column.
struct Matrix4x4 {
    // m[column * 4 + row].
    float m[16] = {};

    constexpr Matrix4x4() = default;
    // Four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static constexpr Matrix4x4 Identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f},
                {0.0f, 1.0f, 0.0f, 0.0f},
                {0.0f, 0.0f, 1.0f, 0.0f},
                {0.0f, 0.0f, 0.0f, 1.0f}};
    }
    static constexpr Matrix4x4 Zero() { return {}; }
    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& position);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // A camera projection: fov vertical in degrees, view space looking down -z, depth mapped to [-1, 1].
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }

    // Index 0..3 (asserted).
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);

    // The zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

    // Full projective transform, divided by w (unless w is 0).
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform: rotation, scale and translation only.
    Vector3 MultiplyPoint3x4(const Vector3& point) const { return MultiplyVector(point) + GetPosition(); }
    // Direction: no translation.
    Vector3 MultiplyVector(const Vector3& vector) const {
        return {m[0] * vector.x + m[4] * vector.y + m[8] * vector.z,
                m[1] * vector.x + m[5] * vector.y + m[9] * vector.z,
                m[2] * vector.x + m[6] * vector.y + m[10] * vector.z};
    }

    // Translation column.
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // The rotation of the upper 3x3, scale removed; identity when it is degenerate.
    Quaternion Rotation() const;
    // Length of each of the first three columns.
    Vector3 LossyScale() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace engine
