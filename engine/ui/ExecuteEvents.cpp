/*
 * Supplies the upward step, null at the root, that ends GetEventHandler's search.
 */
#include "engine/ui/ExecuteEvents.h"

namespace engine {

GameObject* ExecuteEvents::Parent(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

}  // namespace engine
