/*
 * Stores the sphere in local space, calls ShapeChanged after each setter, and works out the
 * world-space sphere from the current transform whenever Describe is called.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/detail/ShapeGeometry.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    m_radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void SphereCollider::Fields(FieldTable<SphereCollider>& t) {
    BaseFields(t);
    t.Add("center", &SphereCollider::m_center);
    t.Add("radius", &SphereCollider::m_radius).Min(0.0);
}

void SphereCollider::Describe(detail::ShapeGeometry& out) const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    out.kind = detail::ShapeGeometry::Kind::Sphere;
    out.centre = t.TransformPoint(m_center);
    out.rotation = t.rotation();
    // Absolute values keep a mirrored object's radius positive: 0.5 with scale (1, -3, 2) gives
    // 1.5.
    out.radius = m_radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

}  // namespace engine
