#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

namespace detail {
// What dynamic_cast<T*> gives for `component`. Whether a class is a T is asked of the first instance of
// each component class and kept by class (ComponentType::index), so the components that are not a T are
// passed over without a cast, and a T that derives from Component is reached by a static_cast.
template <class T>
T* ComponentAs(Component& component) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return &component;
    } else {
        static std::vector<signed char> answers;  // by class: 1 a T, 0 not, -1 not asked yet
        const std::size_t index = component.type().index();
        if (index >= answers.size()) answers.resize(index + 1, -1);
        signed char& answer = answers[index];
        if (answer < 0) answer = dynamic_cast<T*>(&component) != nullptr ? 1 : 0;
        if (answer == 0) return nullptr;
        if constexpr (requires(Component * c) { static_cast<T*>(c); }) {
            return static_cast<T*>(&component);
        } else {
            return dynamic_cast<T*>(&component);
        }
    }
}
}  // namespace detail

// An object in a scene: a Transform, components in the order added, a name, a tag, a layer and an active
// flag. Created with GameObject::Create (in the active scene) or Object::Instantiate; owned by its scene.
class GameObject final : public Object {
public:
    // A new active root object in the active scene, with only a Transform.
    static GameObject* Create(std::string name = "GameObject");
    ~GameObject() override;

    Transform& transform() const { return *m_transform; }
    // The scene of the object's root (the persistent scene after DontDestroyOnLoad).
    Scene& scene() const;

    // "Untagged" by default.
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    // 0..31; other values are refused with an error.
    int layer() const { return m_layer; }
    void SetLayer(int layer);
    // Counts every layer change of any object, so systems can tell at once that none happened.
    static std::uint64_t LayerChangeCount();

    // OnEnable / OnDisable run at once for every component whose active-in-hierarchy state changes;
    // deactivation stops the routines of the behaviours below.
    void SetActive(bool active);
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }

    // Adds a T (default-constructed) and runs its Awake, then OnEnable when active and enabled; Start comes
    // in the next Start pass. nullptr, with an error, on an object already destroyed. T is not Transform.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<Transform, T>);
        return static_cast<T*>(AttachComponent(std::make_unique<T>(), ComponentTypeOf<T>()));
    }
    // By registered type name; nullptr with an error when unknown.
    Component* AddComponent(std::string_view typeName);

    // T may be any class or interface (found as dynamic_cast finds it). Components in the order added.
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Transform>) {
            return m_transform;
        } else {
            for (const auto& component : m_components) {
                if (T* t = detail::ComponentAs<T>(*component)) return t;
            }
            return nullptr;
        }
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        AppendComponents(out);
    }
    // Self first, then children depth-first in sibling order; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const;

    int componentCount() const { return static_cast<int>(m_components.size()); }
    // 0 is the Transform.
    Component& GetComponentAt(int index) const { return *m_components[static_cast<std::size_t>(index)]; }

    // The first active object with this name, in creation order; a name with '/' is a path from a root
    // ("Root/Child"). nullptr if none.
    static GameObject* Find(std::string_view name);
    // The first active object with this tag, in creation order.
    static GameObject* FindWithTag(std::string_view tag);
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

private:
    friend class GameObjectAccess;
    explicit GameObject(std::string name);

    Component* AttachComponent(std::unique_ptr<Component> component, const ComponentType& type);
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& component : m_components) {
            if (T* t = detail::ComponentAs<T>(*component)) out.push_back(t);
        }
    }
    // The hierarchy, for the templates above (Transform may be incomplete here).
    int ChildCount() const;
    const GameObject& Child(int index) const;
    const GameObject* Parent() const;
    template <class T>
    T* FindInChildren(bool includeInactive) const;
    template <class T>
    void AppendInChildren(std::vector<T*>& out, bool includeInactive) const;

    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    Scene* m_scene = nullptr;  // meaningful on roots; children take their root's
    int m_worldIndex = -1;
};

template <class T>
T* GameObject::FindInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < ChildCount(); ++i) {
        if (T* t = Child(i).template FindInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::AppendInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    AppendComponents(out);
    for (int i = 0; i < ChildCount(); ++i)
        Child(i).AppendInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(includeInactive);
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    AppendInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* object = this; object != nullptr; object = object->Parent()) {
        if (!includeInactive && !object->activeInHierarchy()) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInParent(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (const GameObject* object = this; object != nullptr; object = object->Parent()) {
        if (includeInactive || object->activeInHierarchy()) object->AppendComponents(out);
    }
}

inline Transform& Component::transform() const {
    return m_gameObject->transform();
}

inline bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
    m_gameObject->GetComponents(out);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    m_gameObject->GetComponentsInChildren(out, includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
void Component::GetComponentsInParent(std::vector<T*>& out, bool includeInactive) const {
    m_gameObject->GetComponentsInParent(out, includeInactive);
}

}  // namespace engine
