/*
 * Turns a box's local centre and size into world-space geometry when asked, while each setter
 * stores its value and then calls ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/detail/ShapeGeometry.h"

namespace engine {
namespace {

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

void BoxCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    m_size = Abs(size);
    ShapeChanged();
}

void BoxCollider::Fields(FieldTable<BoxCollider>& t) {
    BaseFields(t);
    t.Add("center", &BoxCollider::m_center);
    t.Add("size", &BoxCollider::m_size);
}

void BoxCollider::Describe(detail::ShapeGeometry& out) const {
    const Transform& t = transform();
    out.kind = detail::ShapeGeometry::Kind::Box;
    out.centre = t.TransformPoint(m_center);
    out.rotation = t.rotation();
    // The sign goes after the multiplication because a mirrored object has negative scale: size
    // (1, 2, 4) at scale (-2, 1, 1) gives half extents (1, 1, 2).
    out.halfExtents = Abs(Vector3::Scale(m_size, t.lossyScale())) * 0.5f;
}

}  // namespace engine
