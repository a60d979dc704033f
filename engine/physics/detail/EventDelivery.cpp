/*
 * Turns contact events into callbacks on the listening components of both sides. Deliver and
 * DeliverDestroyExit find the two colliders by id and pass each side to CallSide, which gathers
 * the receivers, builds the collision as that side sees it and calls them through CallGuarded.
 * Callbacks may destroy objects, so Deliver's path looks colliders and receivers up again between
 * calls, while the destroy path does not.
 */
#include "engine/physics/detail/EventDelivery.h"

#include <exception>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsRegistry.h"

namespace engine::detail {
namespace {

const char* CallbackName(ContactPhase phase, bool trigger) {
    switch (phase) {
        case ContactPhase::Enter:
            return trigger ? "OnTriggerEnter" : "OnCollisionEnter";
        case ContactPhase::Stay:
            return trigger ? "OnTriggerStay" : "OnCollisionStay";
        case ContactPhase::Exit:
            // Exit leaves the switch for the return below, which also gives the function a result
            // for a value outside the enum.
            break;
    }
    return trigger ? "OnTriggerExit" : "OnCollisionExit";
}

// Whether the component listens for trigger (or collision) callbacks: a property of its class, asked of the
// first component of each class met (a cast is dear next to a lookup).
bool Listens(const Component& component, bool trigger) {
    struct Kinds {
        bool collisions = false, triggers = false;
    };
    static std::unordered_map<const ComponentType*, Kinds> byType;
    const auto [entry, added] = byType.try_emplace(&component.type());
    // Both kinds are worked out at the first meeting, so a later question about either costs one
    // lookup. The key is the address of the type object, which has to stay the same for a class.
    if (added) {
        entry->second = {dynamic_cast<const ICollisionListener*>(&component) != nullptr,
                         dynamic_cast<const ITriggerListener*>(&component) != nullptr};
    }
    return trigger ? entry->second.triggers : entry->second.collisions;
}

void Call(Component& receiver, ContactPhase phase, Collider& other, const Collision& collision,
          bool trigger) {
    if (trigger) {
        // The listener interfaces are separate from Component, so the cast goes across to another
        // base of the receiver's class and gives null when there is none.
        auto* listener = dynamic_cast<ITriggerListener*>(&receiver);
        if (listener == nullptr) return;
        if (phase == ContactPhase::Enter) listener->OnTriggerEnter(other);
        if (phase == ContactPhase::Stay) listener->OnTriggerStay(other);
        if (phase == ContactPhase::Exit) listener->OnTriggerExit(other);
        return;
    }
    auto* listener = dynamic_cast<ICollisionListener*>(&receiver);
    if (listener == nullptr) return;
    if (phase == ContactPhase::Enter) listener->OnCollisionEnter(collision);
    if (phase == ContactPhase::Stay) listener->OnCollisionStay(collision);
    if (phase == ContactPhase::Exit) listener->OnCollisionExit(collision);
}

void CallGuarded(Component& receiver, ContactPhase phase, Collider& other, const Collision& collision,
                 bool trigger) {
    // An exception stops here and is logged, so one failing listener does not keep the remaining
    // receivers, or the other side, from being called.
    try {
        Call(receiver, phase, other, collision, trigger);
    } catch (const std::exception& e) {
        Log::Error("{} of '{}' threw: {}", CallbackName(phase, trigger), receiver.gameObject().name(),
                   e.what());
    } catch (...) {
        Log::Error("{} of '{}' threw an unknown exception", CallbackName(phase, trigger),
                   receiver.gameObject().name());
    }
}

}  // namespace

void EventDelivery::Deliver(const ContactEvent& event, const ContactTracker& contacts) {
    for (int side = 0; side < 2; ++side) {
        // Looked up afresh for each side: the first side's callbacks may have destroyed a collider at once.
        const ColliderState* first = m_registry.FindCollider(event.first);
        const ColliderState* second = m_registry.FindCollider(event.second);
        // With either collider gone, the side still to come is not called either.
        if (first == nullptr || second == nullptr) return;
        const ContactPair* pair = nullptr;
        if (event.phase != ContactPhase::Exit) {
            pair = contacts.Find(event.first, event.second);
            // An Enter or Stay whose pair is no longer touching is dropped, for instance when the
            // first side's callback led to EndPairsOf. An Exit has no touching pair to find, so it
            // goes on with a null pair and its collision carries no contact points.
            if (pair == nullptr) return;
        }
        if (side == 0) {
            CallSide(*first, *second, event, pair, false);
        } else {
            CallSide(*second, *first, event, pair, false);
        }
    }
}

// The colliders are looked up once and both sides called without further checks, so the two
// colliders and their receivers must last until this returns.
void EventDelivery::DeliverDestroyExit(const ContactEvent& event) {
    const ColliderState* first = m_registry.FindCollider(event.first);
    const ColliderState* second = m_registry.FindCollider(event.second);
    if (first == nullptr || second == nullptr) return;
    CallSide(*first, *second, event, nullptr, true);
    CallSide(*second, *first, event, nullptr, true);
}

void EventDelivery::CallSide(const ColliderState& self, const ColliderState& other, const ContactEvent& event,
                             const ContactPair* pair, bool destroying) const {
    // Only listeners of the event's kind are called: with none, nothing more is built.
    std::vector<Component*> receivers;
    const auto add = [&](const GameObject& object) {
        // During destruction the exit also reaches listeners on an object that is already
        // inactive.
        if (!destroying && !object.activeInHierarchy()) return;
        for (int i = 0; i < object.componentCount(); ++i) {
            Component& component = object.GetComponentAt(i);
            if (Listens(component, event.trigger)) receivers.push_back(&component);
        }
    };
    const GameObject& object = self.owner().gameObject();
    add(object);
    // A collider on a child object reports to its body's object as well. When both are the same
    // object it is added once, or each listener would be called twice.
    if (self.body != nullptr && &self.body->owner().gameObject() != &object)
        add(self.body->owner().gameObject());
    if (receivers.empty()) return;

    Collider& otherCollider = other.owner();
    std::vector<ContactPoint> points;
    Collision collision;
    if (!event.trigger) {
        collision.collider = &otherCollider;
        collision.rigidbody = other.body != nullptr ? &other.body->owner() : nullptr;
        collision.gameObject = &otherCollider.gameObject();
        collision.transform = &otherCollider.transform();
        if (pair != nullptr) {
            // The pair is stored from the first collider's view, and the sign turns it round for
            // the second. If the second moves at -3 along an axis and the first stands still, the
            // stored velocity is -3: the first side gets -3 and the second +3, in each case the
            // other's velocity minus its own. Impulse and normals turn likewise, so a normal
            // points towards the side being called.
            const float sign = self.id() == event.first ? 1.0f : -1.0f;
            collision.relativeVelocity = FromBt(pair->relativeVelocity) * sign;
            collision.impulse = FromBt(pair->impulse) * sign;
            for (const ContactSample& sample : pair->samples) {
                points.push_back({FromBt(sample.point), FromBt(sample.normal) * sign, sample.separation,
                                  &self.owner(), &otherCollider});
            }
            collision.contacts = points;
        }
    }
    if (destroying) {
        for (Component* receiver : receivers)
            CallGuarded(*receiver, event.phase, otherCollider, collision, event.trigger);
        return;
    }
    // The handles are made before the first callback, while every receiver still exists; a plain
    // pointer could not tell later whether its component is gone.
    const std::vector<Handle<Component>> handles(receivers.begin(), receivers.end());
    // The id is copied out because the other collider may not exist after a callback.
    const int otherId = other.id();
    for (const Handle<Component>& handle : handles) {
        // A callback may have destroyed one of the receivers, or the other collider, at once.
        Component* receiver = handle.Get();
        // Only the address of the other collider is compared here, without reading through it.
        // Asking for the same state, and not just for some state under that id, ensures that
        // otherCollider still refers to the collider the event was about.
        if (receiver == nullptr || m_registry.FindCollider(otherId) != &other) continue;
        CallGuarded(*receiver, event.phase, otherCollider, collision, event.trigger);
    }
}

}  // namespace engine::detail
