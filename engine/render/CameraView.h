#pragma once

#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

// The maths of one view: a pose, a lens and the pixel rectangle it fills. Viewport points run 0..1 across
// that rectangle from its bottom left, with z the distance in metres in front of the camera (negative behind
// it, where x and y come out mirrored). Screen points are pixels from the bottom left of the screen or
// target.
struct CameraView {
    Vector3 position;
    Quaternion rotation;
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees; perspective only
    float orthographicSize = 5.0f;  // half the view's height, metres; orthographic only
    float aspect = 1.0f;            // width / height
    float nearClipPlane = 0.3f;     // metres
    float farClipPlane = 1000.0f;   // metres
    Rect pixelRect;

    // World to the GL-style camera space (right-handed, looking down -z).
    Matrix4x4 WorldToCameraMatrix() const;
    // Camera space to clip space, depth mapped to [-1, 1].
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // From the near plane through the point, direction of unit length.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // Left, right, bottom, top, near, far; normals point into the view.
    std::array<Plane, 6> FrustumPlanes() const;

private:
    // Half the view's height (metres) at `depth` metres in front.
    float HalfHeightAt(float depth) const;
};

}  // namespace engine
