/*
 * Decides which collision objects and colliders may touch, in stages that grow finer. MayPair is a
 * coarse test on layer masks and kinds; Collide on two objects reads detection and body kinds anew
 * and takes the rest from a table of remembered answers; Collide on two colliders settles a single
 * pair. A change of the layers or the ignored pairs raises m_revision, and Remembered empties the
 * table once that number or the registry's change count has moved.
 */
#include "engine/physics/detail/CollisionRules.h"

#include <span>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/PhysicsRegistry.h"

namespace engine::detail {
namespace {

// A side's colliders: a body's children, or the one collider of its own object.
std::span<const ColliderState* const> CollidersOf(const ColliderState* const& collider,
                                                  const BodyState* body) {
    // The span points at the caller's own pointer variable, hence the parameter by reference: that
    // variable must outlive the span. The collider goes before the body, so an attached collider's
    // object answers for itself alone and not for its body's children.
    if (collider != nullptr) return {&collider, 1};
    if (body != nullptr) return body->children();
    return {};
}

}  // namespace

void CollisionRules::SetLayersCollide(int a, int b, bool collide) {
    m_layers.Set(a, b, collide);
    ++m_revision;
}

void CollisionRules::ResetLayers() {
    m_layers.Reset();
    ++m_revision;
}

bool CollisionRules::SetIgnored(int a, int b, bool ignore) {
    // A call that changes nothing leaves the revision alone, so the remembered answers survive it.
    if (!m_ignored.Set(a, b, ignore)) return false;
    ++m_revision;
    return true;
}

void CollisionRules::ForgetCollider(int collider) {
    m_ignored.Forget(collider);
    ++m_revision;
}

void CollisionRules::ClearIgnored() {
    m_ignored = IgnoredPairs();
    ++m_revision;
}

bool CollisionRules::Meets(const ColliderState& a, const ColliderState& b) const {
    if (a.body == b.body) return false;  // one body, or both static
    return m_layers.Collides(a.layer, b.layer) && !m_ignored.Contains(a.id(), b.id());
}

bool CollisionRules::Collide(const ColliderState& a, const ColliderState& b) const {
    if (a.body == b.body || !m_layers.Collides(a.layer, b.layer)) return false;
    if (a.body != nullptr && !a.body->owner().detectCollisions()) return false;
    if (b.body != nullptr && !b.body->owner().detectCollisions()) return false;
    // Two solids on bodies that are not dynamic, or one such body and a static collider, stop
    // here; a trigger on either side is enough to go on.
    const bool responds = a.trigger || b.trigger || (a.body != nullptr && a.body->dynamic()) ||
                          (b.body != nullptr && b.body->dynamic());
    // The ignored pairs, the dearest test, last.
    return responds && !m_ignored.Contains(a.id(), b.id());
}

CollisionRules::Side CollisionRules::SideOf(const btCollisionObject& object) {
    Side side;
    // The tag tells which type the user pointer has, so it must be read before the cast. An object
    // with neither tag gives an empty side, which the callers treat as pairing with nothing.
    if (object.getUserIndex2() == kBodyTag) {
        side.body = static_cast<const BodyState*>(object.getUserPointer());
    } else if (object.getUserIndex2() == kColliderTag) {
        side.collider = static_cast<const ColliderState*>(object.getUserPointer());
        // With its body filled in, an attached collider compares equal to the body's own object,
        // and the two never pair.
        if (side.collider != nullptr) side.body = side.collider->body;
    }
    return side;
}

std::uint32_t CollisionRules::LayersOf(const Side& side) {
    std::uint32_t layers = 0;
    // One bit per layer, so layers must lie in 0 to 31: colliders on layers 0 and 3 give 1 | 8 =
    // 9.
    for (const ColliderState* collider : CollidersOf(side.collider, side.body))
        layers |= 1u << collider->layer;
    return layers;
}

bool CollisionRules::MayPair(const btCollisionObject& a, const btCollisionObject& b) const {
    const Side sideA = SideOf(a), sideB = SideOf(b);
    if (sideA.body == nullptr && sideA.collider == nullptr) return false;
    if (sideB.body == nullptr && sideB.collider == nullptr) return false;
    // Two static sides both have a null body and so count as equal. Ignored pairs and detection
    // are left out on purpose of this test: a refusal here lasts until the objects are refiltered,
    // while those two can change at any time and are asked in Collide.
    return sideA.body != sideB.body && (Responds(sideA) || Responds(sideB)) &&
           m_layers.AnyCollides(LayersOf(sideA), LayersOf(sideB));
}

bool CollisionRules::Responds(const Side& side) {
    // Only a collider's own object is looked at for the trigger flag, since a trigger is placed as
    // its own object and not as a child of its body's shape.
    if (side.collider != nullptr && side.collider->trigger) return true;
    return Dynamic(side);
}

bool CollisionRules::Detects(const Side& side) {
    return side.body == nullptr || side.body->owner().detectCollisions();
}

bool CollisionRules::Dynamic(const Side& side) {
    return side.body != nullptr && side.body->dynamic();
}

bool CollisionRules::PairsWithNothing(const btCollisionObject& object) const {
    const Side side = SideOf(object);
    if (side.body == nullptr && side.collider == nullptr) return true;
    return !m_layers.AnyCollides(LayersOf(side), ~0u);
}

// Two colliders of the sides collide when their layers do, the pair is not ignored, both bodies detect
// collisions, and one of the two is a trigger or one of the bodies dynamic; only the last two are read anew.
bool CollisionRules::Collide(const btCollisionObject& a, const btCollisionObject& b) const {
    const Side sideA = SideOf(a), sideB = SideOf(b);
    if (sideA.body == sideB.body) return false;
    if (sideA.body == nullptr && sideA.collider == nullptr) return false;
    if (sideB.body == nullptr && sideB.collider == nullptr) return false;
    if (!Detects(sideA) || !Detects(sideB)) return false;
    const PairAnswer& answer = Remembered(a, b, sideA, sideB);
    // The answer holds both cases, so a change of kind needs no new one. If the only pair allowed
    // is of two solids, any is true and anyWithTrigger false: the objects collide while one body
    // is dynamic and not otherwise.
    return Dynamic(sideA) || Dynamic(sideB) ? answer.any : answer.anyWithTrigger;
}

CollisionRules::PairAnswer CollisionRules::Answer(const Side& a, const Side& b) const {
    PairAnswer answer;
    for (const ColliderState* one : CollidersOf(a.collider, a.body)) {
        for (const ColliderState* other : CollidersOf(b.collider, b.body)) {
            const bool trigger = one->trigger || other->trigger;
            // Once a solid pair is found, only a pair with a trigger can add anything, so the
            // others skip the layer and ignore lookups.
            if (answer.any && (!trigger || answer.anyWithTrigger)) continue;  // nothing more to learn
            if (!m_layers.Collides(one->layer, other->layer) || m_ignored.Contains(one->id(), other->id()))
                continue;
            answer.any = true;
            answer.anyWithTrigger = answer.anyWithTrigger || trigger;
            if (answer.anyWithTrigger) return answer;
        }
    }
    return answer;
}

const CollisionRules::PairAnswer& CollisionRules::Remembered(const btCollisionObject& a,
                                                             const btCollisionObject& b, const Side& sideA,
                                                             const Side& sideB) const {
    // The revision starts at 1 and the remembered one at 0, so the first call takes this branch
    // too and records both counts.
    if (m_answersRegistry != m_registry.changeCount() || m_answersRevision != m_revision) {
        m_answers.Clear();
        m_answersRegistry = m_registry.changeCount();
        m_answersRevision = m_revision;
    }
    const auto [answer, made] = m_answers.Insert(IgnoredPairs::Key(a.getUserIndex(), b.getUserIndex()));
    if (made) *answer = Answer(sideA, sideB);
    return *answer;
}

// With 100 overlapping pairs the table is emptied once it holds more than 264 answers; with none,
// more than 64.
void CollisionRules::ForgetStale(int overlappingPairs) const {
    // Pairs that came apart leave their answers behind; once those outnumber the live ones, start afresh.
    if (m_answers.size() > 2 * static_cast<std::size_t>(overlappingPairs) + 64) m_answers.Clear();
}

bool CollisionRules::CollidersCollide(const ColliderState* a, const ColliderState* b) const {
    // A shape of no collider is a query's probe, which decides for itself.
    if (a == nullptr || b == nullptr) return true;
    return Collide(*a, *b);
}

}  // namespace engine::detail
