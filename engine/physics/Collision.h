#pragma once

#include <span>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, seen from the receiving side ("this").
struct ContactPoint {
    Vector3 point;         // world position (m), midway between the two surfaces
    Vector3 normal;        // unit, pointing from the other collider towards this one
    float separation = 0;  // m between the surfaces; negative while they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact between two colliders as OnCollisionEnter / Stay / Exit hand it to one side. Everything in it is
// valid during the callback only.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's attached body, or nullptr for a static collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;    // the other collider's transform
    // The other side's velocity minus this side's at the first contact point (m/s), as it was before the step
    // resolved the contact: a projectile that hits a static wall reads minus its own velocity.
    Vector3 relativeVelocity;
    // The total impulse (N·s) the step applied to this side to resolve the contact.
    Vector3 impulse;
    // Empty in OnCollisionExit.
    std::span<const ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
