/*
 * Assembles a tree by writing object state directly through the access helpers, then wakes the
 * components in two passes. CreateObject and AddComponent are valid only before Awaken.
 */
#include "engine/core/ObjectBuilder.h"

#include <cassert>
#include <typeindex>

#include "engine/core/detail/Access.h"
#include "engine/core/detail/World.h"

namespace engine {

ObjectBuilder::~ObjectBuilder() {
    // Only components count here: a builder that made bare objects may go without Awaken.
    assert((m_awakened || m_components.empty()) && "ObjectBuilder: components built but never awakened");
}

GameObject& ObjectBuilder::CreateObject(std::string name, GameObject* parent, bool activeSelf) {
    assert(!m_awakened && (parent == nullptr || !parent->IsDestroyed()));
    GameObject& object = detail::World::Get().CreateObject(std::move(name));
    GameObjectAccess::ActiveSelf(object) = activeSelf;
    // Derived from the parent's state at this moment: an active object under an inactive parent
    // starts inactive in the hierarchy.
    GameObjectAccess::ActiveInHierarchy(object) =
        activeSelf && (parent == nullptr || parent->activeInHierarchy());
    if (parent != nullptr) {
        // The parent pointer and the child list describe the same link, so both must be written
        // together.
        GameObjectAccess::Parent(object.transform()) = &parent->transform();
        GameObjectAccess::Children(parent->transform()).push_back(&object.transform());
        GameObjectAccess::MarkChanged(object.transform());
    }
    return object;
}

Component& ObjectBuilder::AddComponent(GameObject& object, const ComponentType& type) {
    assert(!m_awakened && type.typeIndex() != std::type_index(typeid(Transform)));
    Component& component = GameObjectAccess::AttachSilently(object, type.Create(), type);
    detail::World::Get().RegisterComponent(component);
    m_components.emplace_back(&component);
    return component;
}

void ObjectBuilder::Awaken() {
    assert(!m_awakened && "ObjectBuilder::Awaken runs once");
    // Set before any callback runs, so an Awake that calls back into this builder trips the
    // asserts.
    m_awakened = true;
    detail::World& world = detail::World::Get();
    for (const Handle<Component>& handle : m_components) {
        if (Component* component = handle.Get()) world.Awake(*component);
    }
    // A second pass, so no OnEnable from here runs before the Awake pass is through. Handles are
    // read again because an Awake may have destroyed a component.
    for (const Handle<Component>& handle : m_components) {
        if (Component* component = handle.Get()) world.RefreshEnabled(*component);
    }
}

}  // namespace engine
