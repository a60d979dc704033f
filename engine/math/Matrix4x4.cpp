/*
 * Builds transform and camera matrices, multiplies and inverts them, and takes them apart again.
 * Translate, Rotate and Scale hand their one part to TRS with neutral values for the rest, so TRS
 * alone decides how the parts combine; Rotation and LossyScale read its columns back. Matrix
 * products, inverses, transposes and determinants go through glm by way of ToGlm and FromGlm, a
 * plain copy of the floats because both sides store whole columns one after another.
 */
#include "engine/math/Matrix4x4.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/detail/Basis.h"

namespace engine {

namespace {

glm::mat4 ToGlm(const Matrix4x4& matrix) {
    glm::mat4 result;
    std::memcpy(&result[0][0], matrix.m, sizeof(matrix.m));
    return result;
}

Matrix4x4 FromGlm(const glm::mat4& matrix) {
    Matrix4x4 result;
    std::memcpy(result.m, &matrix[0][0], sizeof(result.m));
    return result;
}

}  // namespace

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // A rotation that is not unit length would otherwise leak extra scale into the axes.
    const Quaternion q = Quaternion::Normalize(rotation);
    // q * Right, q * Up and q * Forward as the quaternion product works them out, less its products with
    // the axes' zeros and ones: the same values, a transform refresh's hottest lines.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    // These are the nonzero parts of t = 2 * Cross(q.xyz, axis); each axis then becomes axis + w *
    // t + Cross(q.xyz, t). For 90 degrees about y, y = w = 0.7071, so rightZ = -1.4142 and right
    // comes out as (0, 0, -1).
    const float rightY = 2.0f * z, rightZ = -2.0f * y;
    const Vector3 right(1.0f + (y * rightZ - z * rightY), w * rightY - x * rightZ, w * rightZ + x * rightY);
    const float upX = -2.0f * z, upZ = 2.0f * x;
    const Vector3 up(w * upX + y * upZ, 1.0f + (z * upX - x * upZ), w * upZ - y * upX);
    const float forwardX = 2.0f * y, forwardY = -2.0f * x;
    const Vector3 forward(w * forwardX - z * forwardY, w * forwardY + z * forwardX,
                          1.0f + (x * forwardY - y * forwardX));
    // Scaling whole columns, not rows, is what makes the scale act before the rotation.
    return {Vector4(right * scale.x, 0.0f), Vector4(up * scale.y, 0.0f), Vector4(forward * scale.z, 0.0f),
            Vector4(position, 1.0f)};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& position) {
    return TRS(position, Quaternion::Identity(), Vector3::One());
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    return TRS(Vector3::Zero(), rotation, Vector3::One());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    return TRS(Vector3::Zero(), Quaternion::Identity(), scale);
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    // Negative when zFar > zNear. With near 1 and far 3 it is -2, so the depth row is (-2, -3): z
    // = -1 gives -1 / 1 = -1 and z = -3 gives 3 / 3 = 1.
    const float depth = zNear - zFar;
    Matrix4x4 result;
    result(0, 0) = f / aspect;
    result(1, 1) = f;
    result(2, 2) = (zFar + zNear) / depth;
    result(2, 3) = 2.0f * zFar * zNear / depth;
    // Makes w the distance in front of the camera (-z), so dividing by w shrinks far things.
    result(3, 2) = -1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Starting from the identity keeps w at 1. With left 0 and right 10, x is scaled by 0.2 and
    // moved by -1, so 0 maps to -1 and 10 to 1.
    Matrix4x4 result = Identity();
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = -2.0f / (zFar - zNear);
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return result;
}

Vector4 Matrix4x4::GetColumn(int index) const {
    assert(index >= 0 && index < 4);
    const float* c = &m[index * 4];
    return {c[0], c[1], c[2], c[3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
    assert(index >= 0 && index < 4);
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    assert(index >= 0 && index < 4);
    for (int row = 0; row < 4; ++row)
        (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    assert(index >= 0 && index < 4);
    for (int column = 0; column < 4; ++column)
        (*this)(index, column) = row[column];
}

Matrix4x4 Matrix4x4::Inverse() const {
    const glm::mat4 matrix = ToGlm(*this);
    const float determinant = glm::determinant(matrix);
    // Dividing by such a determinant would fill the result with infinities or NaN. The limit is
    // low because a determinant shrinks with the cube of a uniform scale: 0.001 already gives 1e-9
    // and must still invert.
    if (!std::isfinite(determinant) || std::fabs(determinant) < 1e-30f) return Zero();
    return FromGlm(glm::inverse(matrix));
}

Matrix4x4 Matrix4x4::Transpose() const {
    return FromGlm(glm::transpose(ToGlm(*this)));
}

float Matrix4x4::Determinant() const {
    return glm::determinant(ToGlm(*this));
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const Vector4 result = *this * Vector4(point, 1.0f);
    if (result.w == 0.0f) return result.xyz();
    return result.xyz() / result.w;
}

Quaternion Matrix4x4::Rotation() const {
    const Vector3 right = GetColumn(0).xyz().Normalized();
    const Vector3 up = GetColumn(1).xyz().Normalized();
    const Vector3 forward = GetColumn(2).xyz().Normalized();
    // An axis scaled to zero has no direction left to recover, so the whole rotation falls back to
    // identity.
    if (right.SqrMagnitude() == 0.0f || up.SqrMagnitude() == 0.0f || forward.SqrMagnitude() == 0.0f) {
        return Quaternion::Identity();
    }
    // A mirrored basis (negative determinant) keeps its rotation with the x axis flipped.
    const bool mirrored = Vector3::Dot(Vector3::Cross(right, up), forward) < 0.0f;
    return detail::RotationFromBasis(mirrored ? -right : right, up, forward);
}

Vector3 Matrix4x4::LossyScale() const {
    // Lengths carry no sign: a scale of (-2, 1, 1) reads back as (2, 1, 1).
    return {GetColumn(0).xyz().Magnitude(), GetColumn(1).xyz().Magnitude(), GetColumn(2).xyz().Magnitude()};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    return FromGlm(ToGlm(a) * ToGlm(b));
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return a.GetColumn(0) * v.x + a.GetColumn(1) * v.y + a.GetColumn(2) * v.z + a.GetColumn(3) * v.w;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    // Exact comparison, unlike the one for quaternions; a matrix holding a NaN is unequal even to
    // itself.
    for (int i = 0; i < 16; ++i) {
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}

}  // namespace engine
