/*
 * Implements the non-template part of a scene object: creation, attaching components, layer and
 * active state, and lookup by name or tag. Work that reaches beyond the object itself goes through
 * detail::World, which registers and awakens components and refreshes the active state. Both ways
 * of adding a component meet in AttachComponent, and the static lookups share one visitor whose
 * callback returns false to stop the walk.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/detail/Access.h"
#include "engine/core/detail/World.h"

namespace engine {

// Attaches without registering or awakening, which is left to the caller. The returned reference
// outlives growth of the vector, because the elements are pointers.
Component& GameObjectAccess::AttachSilently(GameObject& o, std::unique_ptr<Component> c,
                                            const ComponentType& type) {
    ComponentAccess::Attach(*c, o, type);
    o.m_components.push_back(std::move(c));
    return *o.m_components.back();
}

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return &detail::World::Get().CreateObject(std::move(name));
}

Scene& GameObject::scene() const {
    return *transform().root().gameObject().m_scene;
}

namespace {
std::uint64_t g_layerChanges = 0;
}

std::uint64_t GameObject::LayerChangeCount() {
    return g_layerChanges;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("SetLayer: layer {} of '{}' is outside 0..31; the layer stays {}", layer, name(), m_layer);
        return;
    }
    // Setting the layer the object already has leaves the count alone, so a changed count means a
    // real change.
    if (layer != m_layer) ++g_layerChanges;
    m_layer = layer;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    detail::World::Get().RefreshActive(*this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    if (IsDestroyed()) {
        Log::Error("AddComponent<{}>: '{}' is already destroyed", type.name(), name());
        return nullptr;
    }
    Component& added = GameObjectAccess::AttachSilently(*this, std::move(component), type);
    detail::World::Get().RegisterComponent(added);
    // Awake can run code that destroys this very component. The handle then resolves to nullptr,
    // where the plain reference would dangle.
    Handle<Component> handle(&added);
    detail::World::Get().Awaken(added);
    return handle.Get();
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Get().Find(typeName);
    if (type == nullptr) {
        Log::Error("AddComponent: no component type is registered as '{}' (on '{}')", typeName, name());
        return nullptr;
    }
    return AttachComponent(type->Create(), *type);
}

int GameObject::ChildCount() const {
    return m_transform->childCount();
}

const GameObject& GameObject::Child(int index) const {
    return m_transform->GetChild(index)->gameObject();
}

const GameObject* GameObject::Parent() const {
    const Transform* parent = m_transform->parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    // For "Root/Arm/Hand", first is "Root", just parentless objects are compared with it, and the
    // Transform search gets "Arm/Hand". Without a slash, npos makes first the whole name and
    // objects at any depth can match.
    const std::size_t slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    GameObject* found = nullptr;
    detail::VisitGameObjects(false, [&](GameObject& o) {
        if (o.name() != first || (slash != std::string_view::npos && o.transform().parent() != nullptr))
            return true;
        if (slash == std::string_view::npos) {
            found = &o;
        } else if (Transform* t = o.transform().Find(name.substr(slash + 1))) {
            // An active root can have an inactive descendant, so the end of the path is tested
            // too. If it fails, the walk goes on to the next root of that name.
            if (t->gameObject().activeInHierarchy()) found = &t->gameObject();
        }
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    detail::VisitGameObjects(false, [&](GameObject& o) {
        if (o.CompareTag(tag)) found = &o;
        return found == nullptr;
    });
    return found;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    out.clear();
    detail::VisitGameObjects(false, [&](GameObject& o) {
        if (o.CompareTag(tag)) out.push_back(&o);
        // Never stops early, since every match is wanted.
        return true;
    });
}

}  // namespace engine
