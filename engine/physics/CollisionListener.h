#pragma once

namespace engine {

class Collider;
struct Collision;

// Implemented by components that want contact callbacks. After each fixed step the engine calls them on the
// components of both objects of a contact, and on the object of each side's attached body when that is
// another object; every component of an active object is called, enabled or not. Enter comes in the first
// step two colliders touch, Stay in every later step they still touch, Exit in the first step they do not,
// or in the step after one of them is disabled, or at once when one is destroyed (never for a scene unload
// or quit). A callback may resize, toggle or destroy colliders and add bodies; the change counts from the
// next step. Exceptions are logged and go no further.
class ICollisionListener {
public:
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

protected:
    ~ICollisionListener() = default;
};

// The same for a trigger collider and whatever enters it; `other` is the other side's collider.
class ITriggerListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    ~ITriggerListener() = default;
};

}  // namespace engine
