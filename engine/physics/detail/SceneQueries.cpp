/*
 * Runs ray casts, sphere casts, body sweeps and sphere overlaps against the physics world and
 * turns the raw results into sorted lists of engine objects. A cast or sweep first cuts its length
 * to what the world's bounds allow, then gathers raw hits through a filter that settles what may
 * be met, and Publish converts these into m_hits. The probe sphere and the buffers are shared
 * between queries, so a new query overwrites earlier results and two must not run at once on the
 * same object.
 */
#include "engine/physics/detail/SceneQueries.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine::detail {
namespace {

// A zero radius would leave Bullet's sphere without a margin to work with.
constexpr float kMinProbeRadius = 1e-4f;

// Decides for casts and overlaps by trigger setting, layer and start. MayAccept judges a whole
// Bullet object, Accepts a single collider; as a body passes the first without a look at its
// children, Accepts must check visibility again.
class MaskFilter final : public QueryFilter {
public:
    MaskFilter(int layerMask, bool triggers)
        : m_mask(static_cast<unsigned>(layerMask)), m_triggers(triggers) {}

    // Rays skip the colliders that hold this point.
    const Vector3* startInside = nullptr;
    // Sphere casts skip these (the colliders overlapping the sphere at its start).
    const std::vector<int>* skipped = nullptr;

    bool MayAccept(const btCollisionObject& object) const override {
        if (object.getUserIndex2() == kBodyTag) return true;  // its children decide one by one
        if (object.getUserIndex2() != kColliderTag) return false;
        const auto* collider = static_cast<const ColliderState*>(object.getUserPointer());
        return collider != nullptr && Visible(*collider);
    }

    bool Accepts(const ColliderState& collider) const override {
        if (!Visible(collider)) return false;
        if (skipped != nullptr &&
            std::find(skipped->begin(), skipped->end(), collider.id()) != skipped->end()) {
            return false;
        }
        return startInside == nullptr || !Contains(collider.Describe(), *startInside);
    }

private:
    bool Visible(const ColliderState& collider) const {
        if (collider.placement == Placement::Out) return false;
        if (collider.trigger && !m_triggers) return false;
        // Bit n of the mask stands for layer n: mask 5 shows layer 2, since 5 >> 2 is 1, but not
        // layer 1, since 5 >> 1 is 2, whose lowest bit is clear.
        return ((m_mask >> collider.object().layer()) & 1u) != 0;
    }

    const unsigned m_mask;
    const bool m_triggers;
};

// A body's colliders cast as one: each sees what it meets by the collision rules, never the body itself.
class BodySweepFilter final : public QueryFilter {
public:
    BodySweepFilter(const CollisionRules& rules, const BodyState& body, bool triggers)
        : m_rules(rules), m_body(body), m_triggers(triggers) {}

    // The collider being cast now.
    const ColliderState* mover = nullptr;

    bool MayAccept(const btCollisionObject& object) const override {
        if (&object == &m_body.rigid()) return false;
        return object.getUserIndex2() == kBodyTag || object.getUserIndex2() == kColliderTag;
    }

    bool Accepts(const ColliderState& collider) const override {
        if (collider.placement == Placement::Out) return false;
        if (collider.trigger && !m_triggers) return false;
        // mover must point at the collider being cast before the filter is handed to a sweep,
        // because it is read here for the candidates.
        return m_rules.Meets(*mover, collider);
    }

private:
    const CollisionRules& m_rules;
    const BodyState& m_body;
    const bool m_triggers;
};

}  // namespace

SceneQueries::SceneQueries(PhysicsScene& scene)
    : m_scene(scene),
      m_probeShape(std::make_unique<btSphereShape>(kMinProbeRadius)),
      m_probe(std::make_unique<btCollisionObject>()) {
    // The object holds a plain pointer to the shape, so the shape is declared before it and
    // outlives it on destruction.
    m_probe->setCollisionShape(m_probeShape.get());
}

SceneQueries::~SceneQueries() = default;

bool SceneQueries::HitsTriggers(QueryTriggerInteraction triggers) const {
    if (triggers == QueryTriggerInteraction::UseGlobal) return m_scene.queriesHitTriggers;
    return triggers == QueryTriggerInteraction::Collide;
}

// Clips the ray to the world's bounds, grown by radius so that a sphere whose centre passes
// outside can still touch what is within. With x bounds -10 to 10, radius 0.5, origin x -20 and
// direction (1, 0, 0), t0 is 9.5 and t1 is 30.5, so a maxDistance of 1000 becomes 30.51, given y
// and z inside.
float SceneQueries::Reach(const Ray& ray, float radius, float maxDistance) const {
    btVector3 min, max;
    m_scene.world().GetBounds(min, max);
    float enter = 0.0f;
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = min[axis] - radius, hi = max[axis] + radius;
        const float origin = ray.origin[axis], direction = ray.direction[axis];
        if (direction == 0.0f) {
            if (origin < lo || origin > hi) return -1.0f;
            continue;
        }
        float t0 = (lo - origin) / direction, t1 = (hi - origin) / direction;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    if (exit < enter || enter > maxDistance) return -1.0f;
    // A little past the world's edge, so a hit right on it is not cut off.
    return std::min(maxDistance, exit + 0.01f);
}

// Leaves the overlaps unsorted in m_rawOverlaps. It also resizes the probe shape, raising a tiny
// radius to the minimum, so Cast sets the requested radius again before it sweeps.
void SceneQueries::OverlapRaw(const Vector3& centre, float radius, int layerMask, bool triggers) {
    m_probeShape->setUnscaledRadius(std::max(radius, kMinProbeRadius));
    m_probe->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    const MaskFilter filter(layerMask, triggers);
    m_rawOverlaps.clear();
    OverlapSphere(m_scene.world().queryWorlds(), *m_probe, filter, m_rawOverlaps);
}

const std::vector<RaycastHit>& SceneQueries::Cast(const Ray& ray, float radius, float maxDistance,
                                                  int layerMask, QueryTriggerInteraction triggers,
                                                  bool nearestOnly) {
    std::vector<RaycastHit>& hits = m_hits;
    hits.clear();
    const Ray unit(ray.origin, ray.direction);
    if (unit.direction.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return hits;
    const float reach = Reach(unit, std::max(radius, 0.0f), maxDistance);
    if (reach < 0.0f) return hits;

    const bool hitTriggers = HitsTriggers(triggers);
    const btVector3 from = ToBt(unit.origin), to = ToBt(unit.GetPoint(reach));
    MaskFilter filter(layerMask, hitTriggers);
    m_rawHits.clear();
    if (radius <= 0.0f) {
        filter.startInside = &unit.origin;
        CastRay(m_scene.world().queryWorlds(), from, to, filter, nearestOnly, m_rawHits);
    } else {
        // The overlap must run before the sweep, whose filter needs the ids of what the sphere
        // touches at its start.
        OverlapRaw(unit.origin, radius, layerMask, hitTriggers);
        m_startOverlaps.clear();
        for (const RawOverlap& overlap : m_rawOverlaps)
            m_startOverlaps.push_back(overlap.colliderId);
        filter.skipped = &m_startOverlaps;
        m_probeShape->setUnscaledRadius(radius);
        SweepSphere(m_scene.world().queryWorlds(), *m_probeShape, from, to, filter, nearestOnly, m_rawHits);
    }

    return Publish(reach);
}

// Rebuilds m_hits from m_rawHits, so with no raw hits it returns an empty list whatever reach is.
// Fractions are shares of the length actually cast, not of the caller's maximum: 0.25 on a reach
// of 20 gives a distance of 5.
const std::vector<RaycastHit>& SceneQueries::Publish(float reach) {
    std::vector<RaycastHit>& hits = m_hits;
    hits.clear();
    for (const RawHit& raw : m_rawHits) {
        ColliderState* collider = raw.collider;
        RaycastHit hit;
        hit.point = FromBt(raw.point);
        hit.normal = FromBt(raw.normal).Normalized();
        hit.distance = raw.fraction * reach;
        hit.triangleIndex = raw.triangleIndex;
        hit.colliderId = raw.colliderId;
        hit.collider = &collider->owner();
        hit.rigidbody = collider->body != nullptr ? &collider->body->owner() : nullptr;
        hits.push_back(hit);
    }
    std::sort(hits.begin(), hits.end(), RaycastHitComparer());
    return hits;
}

// A radius of 0 is allowed and probes with the minimum radius; a negative or NaN radius finds
// nothing.
const std::vector<Collider*>& SceneQueries::Overlap(const Vector3& centre, float radius, int layerMask,
                                                    QueryTriggerInteraction triggers) {
    std::vector<Collider*>& colliders = m_colliders;
    colliders.clear();
    if (!(radius >= 0.0f)) return colliders;
    OverlapRaw(centre, radius, layerMask, HitsTriggers(triggers));
    std::sort(m_rawOverlaps.begin(), m_rawOverlaps.end(), [](const RawOverlap& a, const RawOverlap& b) {
        return std::tie(a.distance, a.colliderId) < std::tie(b.distance, b.colliderId);
    });
    for (const RawOverlap& overlap : m_rawOverlaps) {
        colliders.push_back(&overlap.collider->owner());
    }
    return colliders;
}

const std::vector<RaycastHit>& SceneQueries::SweepBody(const BodyState& body, const Vector3& direction,
                                                       float distance, QueryTriggerInteraction triggers) {
    m_rawHits.clear();
    const Vector3 unit = direction.Normalized();
    if (!body.inWorld() || unit.SqrMagnitude() == 0.0f || !(distance >= 0.0f)) return Publish(0.0f);
    btVector3 min, max;
    body.rigid().getAabb(min, max);
    const btVector3 centre = (min + max) * btScalar(0.5);
    // Treats the body as a sphere about its bounding box, which covers its children in one Reach
    // test. A box with sides 3, 4 and 12 has a diagonal of 13 and so a radius of 6.5.
    const float reach = Reach(Ray(FromBt(centre), unit), (max - min).length() * 0.5f, distance);
    if (reach < 0.0f) return Publish(0.0f);

    BodySweepFilter filter(m_scene.rules(), body, HitsTriggers(triggers));
    const btVector3 travel = ToBt(unit * reach);
    for (const ColliderState* child : body.children()) {
        // The cast to btConvexShape below relies on the isConvex check.
        if (child->trigger || !child->shape.shape || !child->shape.shape->isConvex()) continue;
        filter.mover = child;
        // The child's world pose is the body's pose times its own. The rotation stays fixed and
        // the same travel is added for each child, so fractions from different children can be
        // compared.
        const btTransform start = body.rigid().getWorldTransform() * child->localPose;
        btTransform end = start;
        end.setOrigin(start.getOrigin() + travel);
        // Asks for more than the nearest hit, since a touch at fraction 0 would otherwise take its
        // place and then be erased below.
        SweepConvex(m_scene.world().queryWorlds(), static_cast<const btConvexShape&>(*child->shape.shape),
                    start, end, filter, false, m_rawHits);
    }
    // What a collider touches where it starts is not in its way.
    std::erase_if(m_rawHits, [](const RawHit& hit) { return hit.fraction <= 0; });
    // Several children can meet the same collider, which must appear once in the result.
    KeepNearestPerCollider(m_rawHits, 0);
    return Publish(reach);
}

}  // namespace engine::detail
