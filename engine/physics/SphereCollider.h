#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` (m, >= 0) around `center` (m, local space). It scales with the largest axis of its
// object's scale.
class SphereCollider final : public Collider {
public:
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);
    float radius() const { return m_radius; }
    // Negative values are taken as 0.
    void SetRadius(float radius);

    static void Fields(FieldTable<SphereCollider>& t);

private:
    void Describe(detail::ShapeGeometry& out) const override;

    Vector3 m_center;
    float m_radius = 0.5f;
};

}  // namespace engine
