#pragma once

namespace engine::detail {

class ColliderState;
class PhysicsRegistry;
class ContactTracker;
struct ContactEvent;
struct ContactPair;

// Calls OnCollision... / OnTrigger... for one event on both sides: the components of each collider's object,
// and of its body's object when that is another one.
class EventDelivery {
public:
    explicit EventDelivery(const PhysicsRegistry& registry) : m_registry(registry) {}

    // After a step: sides are skipped when their object is inactive; a component destroyed by an earlier
    // callback is not called. Enter and Stay read the pair from `contacts`, and stop if a callback ended it.
    void Deliver(const ContactEvent& event, const ContactTracker& contacts);
    // During a destroy, before OnDestroy: every component of both sides is called, destroyed or not (nothing
    // of the destroy is freed before its last OnDestroy).
    void DeliverDestroyExit(const ContactEvent& event);

private:
    // One receiving side: its collider and the other side's. Everything is local, as a callback may destroy
    // a collider at once and so deliver its exits from inside this call.
    void CallSide(const ColliderState& self, const ColliderState& other, const ContactEvent& event,
                  const ContactPair* pair, bool destroying) const;

    const PhysicsRegistry& m_registry;
};

}  // namespace engine::detail
