/*
 * Runs ray casts, sweeps and sphere overlaps over one or more Bullet worlds and appends what they
 * find to the caller's vector. Rays and overlaps walk the broadphase here: objects made of
 * primitives go to RayPrimitive or DistanceToPrimitive and the rest to Bullet, while sweeps are
 * Bullet's altogether. Ray and sweep hits meet in a HitCollector, overlaps in
 * ContactCallback::Add. A query uses one of these for all its worlds, so a near hit in the first
 * shortens the cast in the next. Entries that were in the vector before the query are left alone.
 */
#include "engine/physics/detail/WorldQueries.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/PrimitiveTests.h"

namespace engine::detail {
namespace {

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// A compound reports its child's index in the shape info; a triangle mesh its triangle.
void Identify(const btCollisionObject& object, const btCollisionWorld::LocalShapeInfo* info, RawHit& hit) {
    // -1 stands for no index: there is no shape info for an object that is a single plain shape.
    const int index = info != nullptr ? info->m_triangleIndex : -1;
    if (object.getCollisionShape()->isCompound()) {
        hit.colliderId = ColliderIdAt(object, index);
        hit.collider = ColliderAt(object, index);
    } else {
        hit.colliderId = ColliderIdOf(*object.getCollisionShape());
        hit.collider = ColliderOf(*object.getCollisionShape());
        // A child's index must not pass for a triangle, so a hit on a compound leaves
        // triangleIndex at -1, as does one on a convex shape.
        if (object.getCollisionShape()->isConcave()) hit.triangleIndex = index;
    }
}

// Calls visit(childShape, childFrame, childIndex) for the object's shape (index -1) or each child of its
// compound, and returns true, when all of them are primitives; false (visiting nothing) otherwise.
template <class Visit>
bool ForEachPrimitive(const btCollisionObject& object, Visit&& visit) {
    const btCollisionShape& shape = *object.getCollisionShape();
    if (IsPrimitive(shape)) {
        visit(shape, object.getWorldTransform(), -1);
        return true;
    }
    if (!shape.isCompound()) return false;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    // All children are checked before the first visit: on false the callers hand the whole object
    // to Bullet, and a child already visited would be reported a second time. A compound without
    // children returns true with nothing visited.
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (!IsPrimitive(*compound.getChildShape(i))) return false;
    }
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        visit(*compound.getChildShape(i), object.getWorldTransform() * compound.getChildTransform(i), i);
    return true;
}

// The order of hits everywhere: nearest first, then by collider id, then by triangle.
bool Precedes(const RawHit& a, const RawHit& b) {
    // The ids make the winner independent of the order in which the broadphase yields objects: 0.5
    // on collider 3 comes before 0.5 on collider 7.
    return std::tie(a.fraction, a.colliderId, a.triangleIndex) <
           std::tie(b.fraction, b.colliderId, b.triangleIndex);
}

// Collects hits; with nearestOnly it narrows the cast to the best one so far, as Bullet's closest callbacks
// do, but a step past it, so that a hit at exactly the same distance still comes in to win by its id.
class HitCollector {
public:
    HitCollector(const QueryFilter& filter, bool nearestOnly, std::vector<RawHit>& hits)
        : m_filter(filter), m_nearestOnly(nearestOnly), m_hits(hits), m_first(hits.size()) {}

    bool MayAccept(const btBroadphaseProxy* proxy) const { return m_filter.MayAccept(*ObjectOf(proxy)); }

    // Returns the fraction the cast goes on to.
    btScalar Add(RawHit hit, btScalar closest) {
        // A rejected hit leaves the bound as it was, so a collider the filter refuses does not
        // hide those behind it.
        if (hit.collider == nullptr || !m_filter.Accepts(*hit.collider)) return closest;
        // Here too the bound stays, so that hits beyond this one are still reported. A collider
        // may come in several times, once per triangle for instance, until Finish thins them out.
        if (!m_nearestOnly) {
            m_hits.push_back(hit);
            return closest;
        }
        // Compared with m_first rather than 0, because back() could otherwise be a hit the caller
        // already had.
        if (m_hits.size() == m_first) {
            m_hits.push_back(hit);
        } else if (Precedes(hit, m_hits.back())) {
            m_hits.back() = hit;
        }
        // The smallest step above the best fraction: as a float, 0.5 goes on to about 0.50000006.
        // RayWalk drops a fraction that is not below the bound, so with the bound at exactly 0.5 a
        // second hit at 0.5 would be lost whatever its id.
        return std::nextafter(m_hits.back().fraction, btScalar(2));
    }

    void Finish() {
        // With nearestOnly the query has added one hit at most, so there is nothing to thin out.
        if (!m_nearestOnly) KeepNearestPerCollider(m_hits, m_first);
    }

private:
    const QueryFilter& m_filter;
    const bool m_nearestOnly;
    std::vector<RawHit>& m_hits;
    const std::size_t m_first;
};

// Turns ray results into RawHits for the collector. They come from two sides: RayWalk reports
// primitives itself, with a world-space normal, and rayTestSingle reports other shapes.
class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, HitCollector& collector)
        : m_from(from), m_to(to), m_collector(collector) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return m_collector.MayAccept(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        RawHit hit;
        Identify(*result.m_collisionObject, result.m_localShapeInfo, hit);
        hit.fraction = result.m_hitFraction;
        // The fraction is of the whole segment: from (0, 0, 0) to (10, 0, 0), 0.25 gives (2.5, 0,
        // 0).
        hit.point = m_from.lerp(m_to, result.m_hitFraction);
        // A local normal is turned by the object's rotation alone, as a direction takes no
        // translation.
        hit.normal = normalInWorldSpace
                         ? result.m_hitNormalLocal
                         : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // The bound is both stored and returned: RayWalk reads the member, while Bullet takes the
        // returned value as its new limit within the shape it is testing.
        m_closestHitFraction = m_collector.Add(hit, m_closestHitFraction);
        return m_closestHitFraction;
    }

private:
    btVector3 m_from;
    btVector3 m_to;
    HitCollector& m_collector;
};

// btCollisionWorld::rayTest's walk of the broadphase, with primitives tested exactly here and everything else
// by Bullet.
class RayWalk final : public btBroadphaseRayCallback {
public:
    RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : m_from(from),
          m_to(to),
          m_fromFrame(btQuaternion::getIdentity(), from),
          m_toFrame(btQuaternion::getIdentity(), to),
          m_result(result) {
        // Needs two different ends, which CastRay makes sure of before it builds the walk; a zero
        // vector has no direction.
        const btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            // The broadphase tests its boxes with these members. A ray from (0, 0, 0) to (3, 0, 4)
            // has direction (0.6, 0, 0.8), inverses of about 1.667, BT_LARGE_FLOAT and 1.25, and
            // an m_lambda_max of 0.6 * 3 + 0.8 * 4 = 5, its length. The large value avoids
            // dividing by zero on an axis the ray does not move along.
            m_rayDirectionInverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (m_result.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!m_result.needsCollision(object->getBroadphaseHandle())) return true;
        const auto test = [&](const btCollisionShape& shape, const btTransform& frame, int childIndex) {
            btScalar fraction;
            btVector3 normal;
            if (!RayPrimitive(shape, frame, m_from, m_to, fraction, normal)) return;
            // RayPrimitive is not told the bound, so it is applied here.
            if (fraction >= m_result.m_closestHitFraction) return;
            // Laid out as Bullet does for a compound, with the child's index in the triangle
            // field, where Identify looks for it.
            btCollisionWorld::LocalShapeInfo info{-1, childIndex};
            btCollisionWorld::LocalRayResult hit(object, childIndex >= 0 ? &info : nullptr, normal, fraction);
            m_result.addSingleResult(hit, true);
        };
        // False means that the lambda was not called at all, so Bullet's test of the whole object
        // cannot double any hit.
        if (!ForEachPrimitive(*object, test)) {
            btCollisionWorld::rayTestSingle(m_fromFrame, m_toFrame, object, object->getCollisionShape(),
                                            object->getWorldTransform(), m_result);
        }
        return true;
    }

private:
    btVector3 m_from;
    btVector3 m_to;
    btTransform m_fromFrame;
    btTransform m_toFrame;
    btCollisionWorld::RayResultCallback& m_result;
};

// The counterpart of RayCallback for convexSweepTest, which walks the broadphase itself and asks
// needsCollision before its exact test.
class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    explicit SweepCallback(HitCollector& collector) : m_collector(collector) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return m_collector.MayAccept(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        RawHit hit;
        Identify(*result.m_hitCollisionObject, result.m_localShapeInfo, hit);
        hit.fraction = result.m_hitFraction;
        // Despite its name, Bullet gives this point in world space, so unlike the normal it needs
        // no conversion.
        hit.point = result.m_hitPointLocal;
        hit.normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                              result.m_hitNormalLocal;
        m_closestHitFraction = m_collector.Add(hit, m_closestHitFraction);
        return m_closestHitFraction;
    }

private:
    HitCollector& m_collector;
};

// The collider behind a contact's side: the nearest wrapper (a compound child, or a mesh above its triangle)
// whose shape belongs to one.
const btCollisionShape* ColliderShapeOfWrapper(const btCollisionObjectWrapper* wrapper) {
    for (; wrapper != nullptr; wrapper = wrapper->m_parent) {
        // Id 0 means that the shape belongs to no collider, as with a single triangle of a mesh,
        // so the search goes on to the parent.
        if (ColliderIdOf(*wrapper->getCollisionShape()) != 0) return wrapper->getCollisionShape();
    }
    return nullptr;
}

// Gathers the overlaps of one probe from two sides: Bullet calls addSingleResult for contact
// points, and OverlapWalk calls Add for primitives. Both supply a distance from the probe's
// centre, so the values can be compared.
class ContactCallback final : public btCollisionWorld::ContactResultCallback {
public:
    ContactCallback(const btCollisionObject& probe, const QueryFilter& filter,
                    std::vector<RawOverlap>& overlaps)
        : m_probe(probe), m_filter(filter), m_overlaps(overlaps), m_first(overlaps.size()) {
        // The cast is unchecked: the probe's shape has to be a sphere.
        m_radius = static_cast<const btSphereShape*>(probe.getCollisionShape())->getRadius();
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return m_filter.MayAccept(*ObjectOf(proxy));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // A positive distance is a gap between the two; 0 is a touch and counts.
        if (point.getDistance() > 0) return 0;
        // The probe may be on either side of the pair, so it is recognised by its address.
        const btCollisionObjectWrapper* other = a->getCollisionObject() == &m_probe ? b : a;
        const btCollisionShape* shape = ColliderShapeOfWrapper(other);
        if (shape == nullptr || !m_filter.Accepts(*ColliderOf(*shape))) return 0;
        // Bullet measures from the sphere's surface, negative when overlapping, and adding the
        // radius moves that to the centre: radius 0.5 and distance -0.2 give 0.3. With -0.7 the
        // sum is -0.2, which becomes 0.
        Add(*shape, std::max(btScalar(0), m_radius + point.getDistance()));
        return 0;
    }

    // An accepted collider, by its shape, at `distance` from the probe's centre.
    void Add(const btCollisionShape& shape, btScalar distance) {
        const int id = ColliderIdOf(shape);
        // A collider can have several contacts and keeps the smallest distance: 0.4 and then 0.3
        // leaves 0.3. Starting at m_first keeps the caller's earlier entries from being merged
        // into.
        for (std::size_t i = m_first; i < m_overlaps.size(); ++i) {
            if (m_overlaps[i].colliderId == id) {
                m_overlaps[i].distance = std::min(m_overlaps[i].distance, distance);
                return;
            }
        }
        m_overlaps.push_back({id, ColliderOf(shape), distance});
    }

    btScalar radius() const { return m_radius; }
    const QueryFilter& filter() const { return m_filter; }

private:
    const btCollisionObject& m_probe;
    const QueryFilter& m_filter;
    std::vector<RawOverlap>& m_overlaps;
    const std::size_t m_first;
    btScalar m_radius = 0;
};

// btCollisionWorld::contactTest's walk of the broadphase, with primitives tested exactly here and everything
// else by Bullet.
class OverlapWalk final : public btBroadphaseAabbCallback {
public:
    OverlapWalk(btCollisionWorld& world, btCollisionObject& probe, ContactCallback& contacts)
        : m_world(world), m_probe(probe), m_contacts(contacts) {}

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!m_contacts.needsCollision(object->getBroadphaseHandle())) return true;
        const btVector3& centre = m_probe.getWorldTransform().getOrigin();
        const auto test = [&](const btCollisionShape& shape, const btTransform& frame, int) {
            const btScalar distance = DistanceToPrimitive(shape, frame, centre);
            const ColliderState* collider = ColliderOf(shape);
            // A distance equal to the radius is a touch and counts, as in addSingleResult. The
            // filter is asked per child shape, so the colliders of one compound are accepted or
            // refused one by one.
            if (distance <= m_contacts.radius() && collider != nullptr &&
                m_contacts.filter().Accepts(*collider))
                m_contacts.Add(shape, distance);
        };
        if (!ForEachPrimitive(*object, test)) m_world.contactPairTest(&m_probe, object, m_contacts);
        return true;
    }

private:
    btCollisionWorld& m_world;
    btCollisionObject& m_probe;
    ContactCallback& m_contacts;
};

}  // namespace

void KeepNearestPerCollider(std::vector<RawHit>& hits, std::size_t from) {
    const auto begin = hits.begin() + static_cast<std::ptrdiff_t>(from);
    // Sorting by collider first puts a collider's hits side by side with the nearest in front, and
    // std::unique keeps the first of each run. Ids and fractions (7, 0.6), (3, 0.5), (7, 0.2) sort
    // to (3, 0.5), (7, 0.2), (7, 0.6), and the last is dropped.
    std::sort(begin, hits.end(), [](const RawHit& a, const RawHit& b) {
        return std::tie(a.colliderId, a.fraction, a.triangleIndex) <
               std::tie(b.colliderId, b.fraction, b.triangleIndex);
    });
    hits.erase(std::unique(begin, hits.end(),
                           [](const RawHit& a, const RawHit& b) { return a.colliderId == b.colliderId; }),
               hits.end());
}

void CastRay(QueryWorlds worlds, const btVector3& from, const btVector3& to, const QueryFilter& filter,
             bool nearestOnly, std::vector<RawHit>& hits) {
    // A segment of no length starts on anything it could touch.
    if (from == to) return;
    HitCollector collector(filter, nearestOnly, hits);
    RayCallback callback(from, to, collector);
    RayWalk walk(from, to, callback);
    for (btCollisionWorld* world : worlds)
        world->getBroadphase()->rayTest(from, to, walk);
    collector.Finish();
}

void SweepSphere(QueryWorlds worlds, const btSphereShape& sphere, const btVector3& from, const btVector3& to,
                 const QueryFilter& filter, bool nearestOnly, std::vector<RawHit>& hits) {
    // A sphere is the same at any rotation, so the identity serves for both frames.
    SweepConvex(worlds, sphere, btTransform(btQuaternion::getIdentity(), from),
                btTransform(btQuaternion::getIdentity(), to), filter, nearestOnly, hits);
}

void SweepConvex(QueryWorlds worlds, const btConvexShape& shape, const btTransform& start,
                 const btTransform& end, const QueryFilter& filter, bool nearestOnly,
                 std::vector<RawHit>& hits) {
    HitCollector collector(filter, nearestOnly, hits);
    SweepCallback callback(collector);
    for (const btCollisionWorld* world : worlds)
        world->convexSweepTest(&shape, start, end, callback);
    collector.Finish();
}

void OverlapSphere(QueryWorlds worlds, btCollisionObject& probe, const QueryFilter& filter,
                   std::vector<RawOverlap>& overlaps) {
    ContactCallback callback(probe, filter, overlaps);
    btVector3 min, max;
    // The box only preselects: an object whose box meets it may still be too far from the sphere,
    // which the tests in OverlapWalk decide.
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), min, max);
    for (btCollisionWorld* world : worlds) {
        // Each world needs its own walk, because contactPairTest is called on the world; the
        // callback is shared, so a collider is still listed once.
        OverlapWalk walk(*world, probe, callback);
        world->getBroadphase()->aabbTest(min, max, walk);
    }
}

}  // namespace engine::detail
