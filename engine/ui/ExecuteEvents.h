#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackScope.h"
#include "engine/core/GameObject.h"

namespace engine {

// Delivers an event to the components of one object that implement handler interface H.
class ExecuteEvents {
public:
    // Calls fn(H&) on every active, enabled component of `object` implementing H, in the order added.
    // Returns whether there was one. A handler may deactivate or destroy objects; the list is taken first.
    template <class H, class Fn>
    static bool Execute(GameObject* object, Fn&& fn) {
        if (object == nullptr || !object->activeInHierarchy()) return false;
        const CallbackScope running(*object);
        std::vector<H*> handlers;
        object->GetComponents<H>(handlers);
        bool any = false;
        for (H* handler : handlers) {
            const auto* component = dynamic_cast<const Component*>(handler);
            if (component == nullptr || component->IsDestroyed() || !component->isActiveAndEnabled())
                continue;
            fn(*handler);
            any = true;
        }
        return any;
    }

    // The first object, `object` itself first and then its parents, that can take H; nullptr if none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o != nullptr; o = Parent(*o))
            if (CanHandle<H>(*o)) return o;
        return nullptr;
    }

    // Execute on GetEventHandler's object; returns it, or nullptr when none took the event.
    template <class H, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* object, Fn&& fn) {
        GameObject* handler = GetEventHandler<H>(object);
        return handler != nullptr && Execute<H>(handler, fn) ? handler : nullptr;
    }

    template <class H>
    static bool CanHandle(const GameObject& object) {
        if (!object.activeInHierarchy()) return false;
        std::vector<H*> handlers;
        object.GetComponents<H>(handlers);
        for (H* handler : handlers) {
            const auto* component = dynamic_cast<const Component*>(handler);
            if (component != nullptr && !component->IsDestroyed() && component->isActiveAndEnabled())
                return true;
        }
        return false;
    }

private:
    static GameObject* Parent(const GameObject& object);
};

}  // namespace engine
