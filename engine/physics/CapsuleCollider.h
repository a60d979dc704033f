#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (`direction` 0 = x, 1 = y, 2 = z) around `center` (m, local space): `height`
// (m) from end to end, caps included, and `radius` (m). A height below twice the radius makes a sphere. The
// radius scales with the larger of the other two axes of the object's scale, the height with its own axis.
class CapsuleCollider final : public Collider {
public:
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);
    float radius() const { return m_radius; }
    // Negative values are taken as 0.
    void SetRadius(float radius);
    float height() const { return m_height; }
    void SetHeight(float height);
    int direction() const { return m_direction; }
    // 0, 1 or 2; other values are refused with an error.
    void SetDirection(int direction);

    static void Fields(FieldTable<CapsuleCollider>& t);

private:
    void Describe(detail::ShapeGeometry& out) const override;

    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace engine
