#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/detail/Bullet.h"

namespace engine::detail {

class CollisionRules;

// One point of a contact, in world space.
struct ContactSample {
    btVector3 point;
    btVector3 normal;  // unit, pointing towards the pair's first collider
    btScalar separation = 0;
};

// Two colliders touching (or overlapping, with a trigger) in the last step; `first` has the lower id.
struct ContactPair {
    int first = 0;
    int second = 0;
    bool trigger = false;
    std::vector<ContactSample> samples;
    btVector3 relativeVelocity{0, 0,
                               0};  // second's velocity minus first's at the first sample, before the step
    btVector3 impulse{0, 0, 0};     // the step applied to first's side (second got the opposite)
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    int first = 0;
    int second = 0;
    bool trigger = false;
};

// Turns the manifolds of each step into touching pairs, and the change from the step before into Enter, Stay
// and Exit events, queued for delivery. Two solids touch from the step Bullet first keeps a contact point for
// them (within its contact threshold of about 2 cm, the step in which it starts to stop them); a trigger
// touches what overlaps it. Predictive points of continuous detection, farther out, do not count.
class ContactTracker {
public:
    // Reads the dispatcher's manifolds after a step and queues this step's events (by pair, in id order).
    void Collect(btDispatcher& dispatcher, const CollisionRules& rules);
    // The next queued event; false when none is left.
    bool PopEvent(ContactEvent& event);
    // A pair touching as of the last step, or nullptr.
    const ContactPair* Find(int first, int second) const;
    // Ends every pair of `collider` now: its queued events are dropped (their exits kept) and each of its
    // touching pairs is forgotten, all handed back as exits in `exits`.
    void EndPairsOf(int collider, std::vector<ContactEvent>& exits);
    void Clear();

private:
    static std::uint64_t Key(int first, int second);

    std::unordered_map<std::uint64_t, ContactPair> m_current;
    std::unordered_map<std::uint64_t, ContactPair> m_previous;
    std::vector<ContactEvent> m_events;
    std::size_t m_nextEvent = 0;
};

}  // namespace engine::detail
