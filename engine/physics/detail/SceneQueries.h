#pragma once

#include <memory>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/physics/detail/WorldQueries.h"

namespace engine {
class Collider;
}

namespace engine::detail {

class BodyState;
class PhysicsScene;

// Physics' queries on the world as it stands (the caller syncs it first). Results are sorted as Physics.h
// promises; the scratch buffers are reused, so a query allocates nothing once they have grown.
class SceneQueries {
public:
    explicit SceneQueries(PhysicsScene& scene);
    ~SceneQueries();

    // A ray (radius <= 0) or sphere cast. With nearestOnly, at most the nearest hit. The list is valid until
    // the next query.
    const std::vector<RaycastHit>& Cast(const Ray& ray, float radius, float maxDistance, int layerMask,
                                        QueryTriggerInteraction triggers, bool nearestOnly);
    // The colliders the body's own (non-trigger) colliders meet when moved `distance` (m, >= 0) along the
    // unit `direction`, as CollisionRules::Meets says; those touched at the start are skipped. Valid until
    // the next query.
    const std::vector<RaycastHit>& SweepBody(const BodyState& body, const Vector3& direction, float distance,
                                             QueryTriggerInteraction triggers);
    // The colliders touching the sphere, nearest first, then by id; valid until the next query.
    const std::vector<Collider*>& Overlap(const Vector3& centre, float radius, int layerMask,
                                          QueryTriggerInteraction triggers);

private:
    bool HitsTriggers(QueryTriggerInteraction triggers) const;
    // How far along the ray (m) anything can be hit, within maxDistance; negative when nothing can.
    float Reach(const Ray& ray, float radius, float maxDistance) const;
    void OverlapRaw(const Vector3& centre, float radius, int layerMask, bool triggers);
    // Turns m_rawHits of a cast `reach` m long into m_hits, sorted.
    const std::vector<RaycastHit>& Publish(float reach);

    PhysicsScene& m_scene;
    std::unique_ptr<btSphereShape> m_probeShape;
    std::unique_ptr<btCollisionObject> m_probe;
    std::vector<RawHit> m_rawHits;
    std::vector<RawOverlap> m_rawOverlaps;
    std::vector<int> m_startOverlaps;
    std::vector<RaycastHit> m_hits;
    std::vector<Collider*> m_colliders;
};

}  // namespace engine::detail
