#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box on its object's axes: `size` (m, each side >= 0) around `center` (m), both in the object's local
// space, so they scale with it.
class BoxCollider final : public Collider {
public:
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return m_size; }
    // Negative sides are taken as their absolute value.
    void SetSize(const Vector3& size);

    static void Fields(FieldTable<BoxCollider>& t);

private:
    void Describe(detail::ShapeGeometry& out) const override;

    Vector3 m_center;
    Vector3 m_size = Vector3::One();
};

}  // namespace engine
