#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics/detail/Bullet.h"
#include "engine/physics/detail/ShapeFactory.h"
#include "engine/physics/detail/ShapeGeometry.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace engine::detail {

class BodyState;
class PhysicsScene;

// How a collider takes part in the world.
enum class Placement {
    Out,       // not in it: disabled, on an inactive object, or without a shape
    Static,    // its own fixed collision object
    Attached,  // its own collision object that follows its transform and belongs to a body: a trigger, or a
               // non-convex mesh on a kinematic body
    Child,     // a child of its body's shape
};

// The physics side of one Collider, from its Awake to its destruction.
class ColliderState {
public:
    ColliderState(Collider& owner, PhysicsScene& scene);
    ~ColliderState();
    ColliderState(const ColliderState&) = delete;
    ColliderState& operator=(const ColliderState&) = delete;

    Collider& owner() const { return m_owner; }
    int id() const { return m_id; }
    // The owner's object and transform, kept so that the per-query sync need not look them up.
    const GameObject& object() const { return m_gameObject; }
    const Transform& transform() const { return m_transform; }
    // The shape as the collider and its transform describe it now.
    ShapeGeometry Describe() const;

    // Enabled on an active object. Unwanted, it leaves the world at once.
    bool wanted() const { return m_wanted; }
    void SetWanted(bool want);
    // Its parameters (or trigger flag) changed since the shape was built: the next sync rebuilds it.
    bool shapeDirty() const { return m_shapeDirty; }
    void ShapeChanged();

    Placement placement = Placement::Out;
    BodyState* body = nullptr;       // Attached and Child: the body it belongs to
    int layer = 0;                   // its object's layer as last synced
    bool trigger = false;            // as placed
    std::uint64_t rulesChanged = 0;  // CollisionRules::Touch
    std::uint64_t seenVersion = 0;
    bool placeAnew = false;           // a body above it came or changed kind: its placement is decided again
    std::uint64_t registryOrder = 0;  // grows with each collider the registry takes in: its place in the list
    ShapeGeometry geometry;           // as last built or moved
    BuiltShape shape;
    btTransform localPose = btTransform::getIdentity();  // Child: the shape's frame in the body's frame
    int childIndex = -1;  // Child: its index in the body's compound; -1 when it is the body's whole shape
    bool warnedConcave = false;

    // Static and Attached: the collision object, in the world.
    btCollisionObject* collisionObject() const { return m_object.get(); }
    // Puts the built shape into the world as its own object (Placement::Attached or Static).
    void PlaceObject(bool attached);
    // Static and Attached: the object to `geometry`'s frame.
    void MoveObject();
    // Out of the world (Placement::Out); a child leaves its body's shape, which invalidates the body. `body`
    // stays as it was.
    void Remove();
    // Rebuilds `shape` from `geometry`; the old shape must be out of use.
    void BuildShape();

private:
    Collider& m_owner;
    const GameObject& m_gameObject;
    const Transform& m_transform;
    PhysicsScene& m_scene;
    const int m_id;
    std::unique_ptr<btCollisionObject> m_object;
    bool m_wanted = false;
    bool m_shapeDirty = true;
};

}  // namespace engine::detail
