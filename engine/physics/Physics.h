#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// The physics world's settings and queries. The world steps once per fixed step (Runtime's PhysicsStep phase)
// and sends contact callbacks right after (PhysicsCallbacks).
//
// Every query sees the world as it is at the call: transforms, shapes and layers changed earlier in the frame
// count. A query sees colliders whose object's layer is in `layerMask`, and trigger colliders as `triggers`
// says. Distances are metres from the origin along the unit direction; maxDistance < 0 finds nothing, and so
// does a zero direction. Casts skip colliders that contain their start (for a sphere cast, that overlap the
// sphere at its start). Hit lists hold one hit per collider, ordered by RaycastHitComparer (nearest first);
// a buffer shorter than the hits keeps the nearest. Overlap lists come nearest first (by the distance from
// the centre to the collider, 0 inside it), then by collider instance id. The ...NonAlloc forms write into
// the caller's buffer, return how many they wrote and leave the rest of it untouched.
class Physics {
public:
    static constexpr int kAllLayers = ~0;
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << LayerMask::kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // m/s², (0, -9.81, 0) at first.
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    // What QueryTriggerInteraction::UseGlobal means: true (triggers count) at first.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // On (at first), queries bring the world up to date with the scene first; off, only steps and
    // SyncTransforms do.
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool autoSync);
    static void SyncTransforms();

    // Whether colliders on layers a and b (0..31) collide with each other; all pairs do at first. Contacts
    // that stop this way end with an Exit at the next step.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // A lasting pair: the two colliders neither collide nor raise callbacks with each other until set back or
    // one of them is destroyed; disabling either keeps the pair. A contact they have ends with an Exit at the
    // next step.
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    // The nearest hit, if any.
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance = kInfinity,
                               int layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest collider on the segment start -> end.
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // A sphere of `radius` (m) moved along the ray; a radius of 0 or less casts a ray.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> hits,
                                  float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere (radius in m, >= 0).
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                     int layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
