#include "engine/physics/detail/WorldQueries.h"

#include <algorithm>
#include <tuple>

#include "engine/physics/detail/BulletWorld.h"

namespace engine::detail {
namespace {

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// A compound reports its child's index in the shape info; a triangle mesh its triangle.
void Identify(const btCollisionObject& object, const btCollisionWorld::LocalShapeInfo* info, RawHit& hit) {
    const int index = info != nullptr ? info->m_triangleIndex : -1;
    if (object.getCollisionShape()->isCompound()) {
        hit.colliderId = ColliderIdAt(object, index);
    } else {
        hit.colliderId = ColliderIdOf(*object.getCollisionShape());
        if (object.getCollisionShape()->isConcave()) hit.triangleIndex = index;
    }
}

// Keeps the first (nearest) hit of each collider.
void KeepNearestPerCollider(std::vector<RawHit>& hits, std::size_t from) {
    const auto begin = hits.begin() + static_cast<std::ptrdiff_t>(from);
    std::sort(begin, hits.end(), [](const RawHit& a, const RawHit& b) {
        return std::tie(a.colliderId, a.fraction, a.triangleIndex) <
               std::tie(b.colliderId, b.fraction, b.triangleIndex);
    });
    hits.erase(std::unique(begin, hits.end(),
                           [](const RawHit& a, const RawHit& b) { return a.colliderId == b.colliderId; }),
               hits.end());
}

// Collects hits; with nearestOnly it narrows the cast to the best one so far, as Bullet's closest callbacks
// do.
class HitCollector {
public:
    HitCollector(const QueryFilter& filter, bool nearestOnly, std::vector<RawHit>& hits)
        : m_filter(filter), m_nearestOnly(nearestOnly), m_hits(hits), m_first(hits.size()) {}

    bool MayAccept(const btBroadphaseProxy* proxy) const { return m_filter.MayAccept(*ObjectOf(proxy)); }

    // Returns the fraction the cast goes on to.
    btScalar Add(RawHit hit, btScalar closest) {
        if (hit.colliderId == 0 || !m_filter.Accepts(hit.colliderId)) return closest;
        if (!m_nearestOnly) {
            m_hits.push_back(hit);
            return closest;
        }
        if (m_hits.size() == m_first) {
            m_hits.push_back(hit);
        } else {
            m_hits.back() = hit;
        }
        return hit.fraction;
    }

    void Finish() {
        if (!m_nearestOnly) KeepNearestPerCollider(m_hits, m_first);
    }

private:
    const QueryFilter& m_filter;
    const bool m_nearestOnly;
    std::vector<RawHit>& m_hits;
    const std::size_t m_first;
};

class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, HitCollector& collector)
        : m_from(from), m_to(to), m_collector(collector) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return m_collector.MayAccept(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        RawHit hit;
        Identify(*result.m_collisionObject, result.m_localShapeInfo, hit);
        hit.fraction = result.m_hitFraction;
        hit.point = m_from.lerp(m_to, result.m_hitFraction);
        hit.normal = normalInWorldSpace
                         ? result.m_hitNormalLocal
                         : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        m_closestHitFraction = m_collector.Add(hit, m_closestHitFraction);
        return m_closestHitFraction;
    }

private:
    btVector3 m_from;
    btVector3 m_to;
    HitCollector& m_collector;
};

class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    explicit SweepCallback(HitCollector& collector) : m_collector(collector) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return m_collector.MayAccept(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        RawHit hit;
        Identify(*result.m_hitCollisionObject, result.m_localShapeInfo, hit);
        hit.fraction = result.m_hitFraction;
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
int ColliderOfWrapper(const btCollisionObjectWrapper* wrapper) {
    for (; wrapper != nullptr; wrapper = wrapper->m_parent) {
        const int id = ColliderIdOf(*wrapper->getCollisionShape());
        if (id != 0) return id;
    }
    return 0;
}

class ContactCallback final : public btCollisionWorld::ContactResultCallback {
public:
    ContactCallback(const btCollisionObject& probe, const QueryFilter& filter,
                    std::vector<RawOverlap>& overlaps)
        : m_probe(probe), m_filter(filter), m_overlaps(overlaps), m_first(overlaps.size()) {
        m_radius = static_cast<const btSphereShape*>(probe.getCollisionShape())->getRadius();
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return m_filter.MayAccept(*ObjectOf(proxy));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* other = a->getCollisionObject() == &m_probe ? b : a;
        const int id = ColliderOfWrapper(other);
        if (id == 0 || !m_filter.Accepts(id)) return 0;
        const btScalar distance = std::max(btScalar(0), m_radius + point.getDistance());
        for (std::size_t i = m_first; i < m_overlaps.size(); ++i) {
            if (m_overlaps[i].colliderId == id) {
                m_overlaps[i].distance = std::min(m_overlaps[i].distance, distance);
                return 0;
            }
        }
        m_overlaps.push_back({id, distance});
        return 0;
    }

private:
    const btCollisionObject& m_probe;
    const QueryFilter& m_filter;
    std::vector<RawOverlap>& m_overlaps;
    const std::size_t m_first;
    btScalar m_radius = 0;
};

}  // namespace

void CastRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
             const QueryFilter& filter, bool nearestOnly, std::vector<RawHit>& hits) {
    HitCollector collector(filter, nearestOnly, hits);
    RayCallback callback(from, to, collector);
    world.rayTest(from, to, callback);
    collector.Finish();
}

void SweepSphere(const btCollisionWorld& world, const btSphereShape& sphere, const btVector3& from,
                 const btVector3& to, const QueryFilter& filter, bool nearestOnly,
                 std::vector<RawHit>& hits) {
    HitCollector collector(filter, nearestOnly, hits);
    SweepCallback callback(collector);
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    world.convexSweepTest(&sphere, start, end, callback);
    collector.Finish();
}

void OverlapSphere(btCollisionWorld& world, btCollisionObject& probe, const QueryFilter& filter,
                   std::vector<RawOverlap>& overlaps) {
    ContactCallback callback(probe, filter, overlaps);
    world.contactTest(&probe, callback);
}

}  // namespace engine::detail
