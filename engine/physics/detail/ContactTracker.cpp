/*
 * Folds the points of Bullet's manifolds into one record per pair of colliders and compares these
 * with the last step's to queue Enter, Stay and Exit events. Collect starts each round and drops
 * events not yet popped. PopEvent then hands them out while Find gives the touching pair behind
 * them, and EndPairsOf takes a collider out of both the queue and the touching pairs.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/CollisionRules.h"

namespace engine::detail {
namespace {

btVector3 VelocityOf(const ColliderState& collider, const btVector3& point) {
    return collider.body != nullptr ? collider.body->VelocityAt(point) : btVector3(0, 0, 0);
}

}  // namespace

std::uint64_t ContactTracker::Key(int first, int second) {
    // Each id goes through 32 unsigned bits first, or a negative second id would spread its sign
    // over the upper half. Order matters: (2, 5) and (5, 2) have different keys, so callers pass
    // the lower id first.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32) |
           static_cast<std::uint32_t>(second);
}

void ContactTracker::Collect(btDispatcher& dispatcher, const CollisionRules& rules) {
    // The last step's pairs become the ones to compare with. Pairs that EndPairsOf erased are no
    // longer among them, so they get no second Exit here.
    std::swap(m_current, m_previous);
    m_current.clear();
    m_events.clear();
    m_nextEvent = 0;

    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // A shape's collider state owns it, so it is registered while the shape is in the world.
            const ColliderState* a = ColliderAt(*manifold.getBody0(), point.m_index0);
            const ColliderState* b = ColliderAt(*manifold.getBody1(), point.m_index1);
            if (a == nullptr || b == nullptr) continue;
            const bool trigger = a->trigger || b->trigger;
            // A trigger needs real overlap, a solid only nearness: with a threshold of 0.02, a
            // point 0.01 apart counts for two solids but not for a trigger.
            if (point.getDistance() > (trigger ? btScalar(0) : manifold.getContactBreakingThreshold()))
                continue;
            // A manifold belongs to two objects, which may hold several colliders each, so the
            // rules are asked about the two that own this point.
            if (!rules.Collide(*a, *b)) continue;

            // Bullet's normal points from b towards a.
            const bool aFirst = a->id() < b->id();
            const ColliderState& first = aFirst ? *a : *b;
            const ColliderState& second = aFirst ? *b : *a;
            // If a has id 7 and b id 3, b is first, and a normal of (0, 1, 0) towards a is turned
            // to (0, -1, 0), towards b.
            const btVector3 normal = aFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            const btVector3 where =
                (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5);

            ContactPair& pair = m_current[Key(first.id(), second.id())];
            // Empty samples mark a pair just made by the lookup. Later points, from other
            // manifolds too, add to its samples and impulse but leave the velocity as it is.
            if (pair.samples.empty()) {
                pair.first = first.id();
                pair.second = second.id();
                pair.trigger = trigger;
                pair.relativeVelocity = VelocityOf(second, where) - VelocityOf(first, where);
            }
            pair.samples.push_back({where, normal, point.getDistance()});
            pair.impulse += normal * point.getAppliedImpulse();
        }
    }

    for (const auto& [key, pair] : m_current) {
        const ContactPhase phase = m_previous.count(key) != 0 ? ContactPhase::Stay : ContactPhase::Enter;
        m_events.push_back({phase, pair.first, pair.second, pair.trigger});
    }
    for (const auto& [key, pair] : m_previous) {
        if (m_current.count(key) == 0)
            m_events.push_back({ContactPhase::Exit, pair.first, pair.second, pair.trigger});
    }
    // A pair has at most one event per step, so the ids settle the order fully and the hash
    // tables' order does not show.
    std::sort(m_events.begin(), m_events.end(), [](const ContactEvent& x, const ContactEvent& y) {
        return std::tie(x.first, x.second) < std::tie(y.first, y.second);
    });
    m_previous.clear();
}

bool ContactTracker::PopEvent(ContactEvent& event) {
    if (m_nextEvent >= m_events.size()) return false;
    event = m_events[m_nextEvent++];
    return true;
}

const ContactPair* ContactTracker::Find(int first, int second) const {
    const auto found = m_current.find(Key(first, second));
    return found != m_current.end() ? &found->second : nullptr;
}

void ContactTracker::EndPairsOf(int collider, std::vector<ContactEvent>& exits) {
    const auto involves = [collider](const ContactEvent& e) {
        return e.first == collider || e.second == collider;
    };
    const auto pending = m_events.begin() + static_cast<std::ptrdiff_t>(m_nextEvent);
    for (auto it = pending; it != m_events.end(); ++it) {
        // A queued Exit must be saved, as its pair is no longer in m_current. A queued Enter or
        // Stay is dropped, because the loop over m_current below makes the Exit for its pair;
        // either way a pair ends once.
        if (involves(*it) && it->phase == ContactPhase::Exit) exits.push_back(*it);
    }
    // Erasing starts at the first event not yet popped, so m_nextEvent stays right.
    m_events.erase(std::remove_if(pending, m_events.end(), involves), m_events.end());
    for (auto it = m_current.begin(); it != m_current.end();) {
        if (it->second.first == collider || it->second.second == collider) {
            exits.push_back({ContactPhase::Exit, it->second.first, it->second.second, it->second.trigger});
            it = m_current.erase(it);
        } else {
            ++it;
        }
    }
}

void ContactTracker::Clear() {
    m_current.clear();
    m_previous.clear();
    m_events.clear();
    m_nextEvent = 0;
}

}  // namespace engine::detail
