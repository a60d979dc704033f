/*
 * Keeps a capsule's parameters within range as they are set and works out its world-space radius
 * and straight section from the object's scale on demand.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/detail/ShapeGeometry.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    m_radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = std::max(height, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // Refused rather than clamped, since Describe indexes the scale with this value.
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider on '{}': direction {} is not 0, 1 or 2; it stays {}", gameObject().name(),
                   direction, m_direction);
        return;
    }
    m_direction = direction;
    ShapeChanged();
}

void CapsuleCollider::Fields(FieldTable<CapsuleCollider>& t) {
    BaseFields(t);
    t.Add("center", &CapsuleCollider::m_center);
    t.Add("radius", &CapsuleCollider::m_radius).Min(0.0);
    t.Add("height", &CapsuleCollider::m_height).Min(0.0);
    t.Add("direction", &CapsuleCollider::m_direction).Range(0.0, 2.0);
}

void CapsuleCollider::Describe(detail::ShapeGeometry& out) const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const int axis = m_direction;
    // The modulo picks the two axes across the capsule: for axis 1 they are 2 and 0.
    const float across = std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
    out.kind = detail::ShapeGeometry::Kind::Capsule;
    out.centre = t.TransformPoint(m_center);
    out.rotation = t.rotation();
    out.axis = axis;
    out.radius = m_radius * across;
    // Half the straight part between the cap centres. Height 2 and radius 0.5 at scale 1 give 0.5;
    // at scale (3, 1, 1) the radius is 1.5 and 1 - 1.5 is raised to 0, a sphere.
    out.halfSegment = std::max(0.0f, 0.5f * m_height * std::fabs(scale[axis]) - out.radius);
}

}  // namespace engine
