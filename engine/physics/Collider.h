#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;

namespace detail {
class ColliderState;
struct ShapeGeometry;
}  // namespace detail

// The base of the shapes that take part in physics. A collider is in the physics world while it is enabled on
// an active object. It moves with the nearest Rigidbody on its object or a parent (all of that body's
// colliders form one body); without one it is static. Its object's layer decides which queries and other
// colliders see it. A trigger reports overlaps (ITriggerListener) and stops nothing. Changes to a collider
// (shape, size, trigger flag, its transform, its object's layer) are seen by the next query and the next
// step.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger);

    // The world-aligned box around the collider (m); empty (zero size at the origin) while it is disabled or
    // its object inactive.
    Bounds bounds() const;
    // The point of the collider nearest to `position` (world, m): `position` itself when inside. A non-convex
    // MeshCollider has no inside and answers with the nearest point of its surface.
    Vector3 ClosestPoint(const Vector3& position) const;
    // The body this collider moves with, or nullptr for a static collider (or one not in the world).
    Rigidbody* attachedRigidbody() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // Subclasses call this after any change to their shape's parameters.
    void ShapeChanged();

    template <class T>
    static void BaseFields(FieldTable<T>& t) {
        t.Add("isTrigger", &Collider::m_isTrigger);
    }

private:
    friend class detail::ColliderState;
    // The shape in world space as of now (its transform and parameters).
    virtual void Describe(detail::ShapeGeometry& out) const = 0;

    std::unique_ptr<detail::ColliderState> m_state;
    bool m_isTrigger = false;
};

}  // namespace engine
