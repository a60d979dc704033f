#pragma once

namespace engine {

// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// How Rigidbody::AddForce and AddTorque read their vector.
enum class ForceMode {
    Force = 0,           // N (N·m for torque), spread over the next step; depends on mass
    Acceleration = 5,    // m/s² (rad/s²), spread over the next step; ignores mass
    Impulse = 1,         // N·s (N·m·s), at once; depends on mass
    VelocityChange = 2,  // m/s (rad/s), at once; ignores mass
};

// Axes of a Rigidbody held still, in world space; flags combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

// Discrete bodies may pass through thin colliders at high speed; the continuous modes sweep the body's motion
// each step and stop it at the first static or moving collider in the way. Bullet has one continuous method,
// used by all three. It applies to a body whose only collider sits on the body's own object, and it never
// reports triggers: a fast projectile also casts its way forward (Rigidbody::SweepTestAll).
enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3
};

}  // namespace engine
