/*
 * Works on a box stored as center and half size by turning it into low and high corners, and back
 * through SetMinMax. Encapsulate rebuilds the box from the merged corners, the queries compare
 * against the corners, and SqrDistance builds on ClosestPoint. Expand edits the extents directly,
 * so the center stays put.
 */
#include "engine/math/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

void Bounds::Expand(float amount) {
    // Extents are half the size: an amount of 2 moves each face out by 1, and a negative amount
    // shrinks the box.
    extents += Vector3::One() * (amount * 0.5f);
}

void Bounds::Expand(const Vector3& amount) {
    extents += amount * 0.5f;
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 low = min();
    const Vector3 high = max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y &&
           point.z >= low.z && point.z <= high.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 low = min();
    const Vector3 high = max();
    const Vector3 otherLow = other.min();
    const Vector3 otherHigh = other.max();
    return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y && high.y >= otherLow.y &&
           low.z <= otherHigh.z && high.z >= otherLow.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    return Vector3::Min(Vector3::Max(point, min()), max());
}

float Bounds::SqrDistance(const Vector3& point) const {
    return (ClosestPoint(point) - point).SqrMagnitude();
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: the ray is inside the box between the latest entry and the earliest exit over the three
    // axes.
    const Vector3 low = min();
    const Vector3 high = max();
    // Starting at 0 ignores what lies behind the origin: a box wholly behind gives an exit below 0
    // and fails.
    float enter = 0.0f;
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // A ray parallel to this slab never crosses its faces, so only the origin counts; dividing
        // could give 0 / 0.
        if (direction == 0.0f) {
            if (origin < low[axis] || origin > high[axis]) return false;
            continue;
        }
        float t0 = (low[axis] - origin) / direction;
        float t1 = (high[axis] - origin) / direction;
        // A negative direction meets the high face first: from 5 along -1, a slab of 2 to 4 gives
        // 3 and 1, swapped to 1 and 3.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    // Written only on a hit; on a miss the caller's value stays.
    distance = enter;
    return true;
}

bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}

}  // namespace engine
