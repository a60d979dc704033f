#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/physics/detail/Bullet.h"

namespace engine::detail {

class ColliderState;

// Which colliders a query reports.
class QueryFilter {
public:
    virtual ~QueryFilter() = default;
    // A cheap test of a whole collision object before any exact test; false skips all of its colliders.
    virtual bool MayAccept(const btCollisionObject& object) const = 0;
    virtual bool Accepts(const ColliderState& collider) const = 0;
};

// A collider's id and its state, which its shape knows: found without a lookup.
struct RawHit {
    int colliderId = 0;
    ColliderState* collider = nullptr;
    int triangleIndex = -1;  // of a triangle mesh; -1 for other shapes
    btScalar fraction = 0;   // along the cast, 0..1
    btVector3 point;
    btVector3 normal;
};

struct RawOverlap {
    int colliderId = 0;
    ColliderState* collider = nullptr;
    btScalar distance = 0;  // from the probe's centre to the collider's nearest point, 0 when inside it
};

// Queries search every world given, as one.
using QueryWorlds = std::span<btCollisionWorld* const>;

// Every accepted collider that the segment from -> to crosses, each once at its nearest crossing, appended to
// `hits` in no order. With nearestOnly just the nearest of them.
void CastRay(QueryWorlds worlds, const btVector3& from, const btVector3& to, const QueryFilter& filter,
             bool nearestOnly, std::vector<RawHit>& hits);

// As CastRay, for a sphere moved from -> to; the point is where it first touches.
void SweepSphere(QueryWorlds worlds, const btSphereShape& sphere, const btVector3& from, const btVector3& to,
                 const QueryFilter& filter, bool nearestOnly, std::vector<RawHit>& hits);

// As SweepSphere, for any convex shape moved between two frames (of the same rotation).
void SweepConvex(QueryWorlds worlds, const btConvexShape& shape, const btTransform& start,
                 const btTransform& end, const QueryFilter& filter, bool nearestOnly,
                 std::vector<RawHit>& hits);

// Keeps only the nearest hit of each collider among hits[from..].
void KeepNearestPerCollider(std::vector<RawHit>& hits, std::size_t from);

// Every accepted collider that touches or holds the sphere `probe` (a collision object outside the world,
// placed by the caller), each once, appended to `overlaps` in no order.
void OverlapSphere(QueryWorlds worlds, btCollisionObject& probe, const QueryFilter& filter,
                   std::vector<RawOverlap>& overlaps);

}  // namespace engine::detail
