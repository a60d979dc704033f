/*
 * Converts points between world, viewport and screen space for one fixed view, and builds its
 * matrices, rays and frustum planes. Screen conversions go through viewport space, and both
 * directions between world and viewport rest on HalfHeightAt, so they stay inverses of each other.
 * Nothing here changes the view.
 */
#include "engine/render/CameraView.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/GeometryUtility.h"

namespace engine {

namespace {

// Keeps a point on the camera's plane off a division by zero: it lands far off the view instead.
constexpr float kMinDepth = 1e-7f;

// Keeps the sign of small values, so a point just behind the camera still lands on the mirrored
// side; zero counts as positive.
float SafeDivisor(float value) {
    if (std::fabs(value) >= kMinDepth) return value;
    return value < 0.0f ? -kMinDepth : kMinDepth;
}

}  // namespace

// In perspective the result grows with depth and is negative behind the camera: 60 degrees at 10
// metres gives 10 * tan(30), about 5.77. An orthographic view ignores depth.
float CameraView::HalfHeightAt(float depth) const {
    if (orthographic) return orthographicSize;
    return depth * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Matrix4x4 CameraView::WorldToCameraMatrix() const {
    // The flip stands on the left so that it applies after the inverse pose: a point 5 metres
    // ahead has local z 5 and ends at -5.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
           Matrix4x4::TRS(position, rotation, Vector3::One()).Inverse();
}

Matrix4x4 CameraView::ProjectionMatrix() const {
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
    const float halfWidth = orthographicSize * aspect;
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane,
                            farClipPlane);
}

Vector3 CameraView::WorldToViewportPoint(const Vector3& world) const {
    // Undoes the translation first and then the rotation, the reverse of ViewportToWorldPoint.
    const Vector3 local = Quaternion::Inverse(rotation) * (world - position);
    const float halfHeight = SafeDivisor(HalfHeightAt(local.z));
    const float halfWidth = SafeDivisor(halfHeight * aspect);
    // With a 90 degree view and aspect 1, local (5, 0, 10) has a half height of 10, so x is 5 / 10
    // * 0.5 + 0.5 = 0.75.
    return {local.x / halfWidth * 0.5f + 0.5f, local.y / halfHeight * 0.5f + 0.5f, local.z};
}

// Needs a real distance in z: at z 0 a perspective view maps every x and y to the camera's own
// position.
Vector3 CameraView::ViewportToWorldPoint(const Vector3& viewport) const {
    const float halfHeight = HalfHeightAt(viewport.z);
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * halfHeight * aspect,
                        (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
    return position + rotation * local;
}

Vector3 CameraView::ViewportToScreenPoint(const Vector3& viewport) const {
    return {pixelRect.x + viewport.x * pixelRect.width, pixelRect.y + viewport.y * pixelRect.height,
            viewport.z};
}

Vector3 CameraView::ScreenToViewportPoint(const Vector3& screen) const {
    return {(screen.x - pixelRect.x) / SafeDivisor(pixelRect.width),
            (screen.y - pixelRect.y) / SafeDivisor(pixelRect.height), screen.z};
}

Vector3 CameraView::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 CameraView::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray CameraView::ViewportPointToRay(const Vector3& viewport) const {
    // Taking two points at the same viewport position serves both lenses: the rays fan out in
    // perspective and run parallel in an orthographic view. The incoming z is ignored.
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    const Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, farClipPlane});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray CameraView::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

std::array<Plane, 6> CameraView::FrustumPlanes() const {
    // The world-to-camera matrix is on the right because it applies to the point first.
    return GeometryUtility::CalculateFrustumPlanes(ProjectionMatrix() * WorldToCameraMatrix());
}

}  // namespace engine
