#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Component;
class Transform;

namespace detail {
// Visits live (not destroyed) objects in creation order until the visitor returns false.
void VisitGameObjects(bool includeInactive, const std::function<bool(GameObject&)>& visitor);
void VisitComponents(bool includeInactive, const std::function<bool(Component&)>& visitor);
}  // namespace detail

// The base of GameObject and Component: an instance id, a name, and the engine's lifetime rules.
// Objects are created only by the engine (GameObject::Create, AddComponent, Instantiate) and owned by it:
// a scene owns its objects, an object its components. Keep them across frames as Handle<T>.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Never 0 and never reused in a run: counts down from -1 in creation order.
    int GetInstanceID() const { return m_instanceId; }
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // True once the engine has taken the object down: from the start of its destroy (before the first
    // OnDestroy of that destroy) until it is freed. A deferred Destroy is not yet destroyed.
    bool IsDestroyed() const { return m_gone; }
    // True from a Destroy call until the object is freed.
    bool IsDestroyPending() const { return m_destroyPending || m_gone; }

    // Deferred to the end of the frame (the Destroy phase). A GameObject takes its children and components;
    // destroying a Transform is refused with an error. nullptr or an object already being destroyed: no-op.
    static void Destroy(Object* object);
    // The same, once `delaySeconds` of game (scaled) time have passed.
    static void Destroy(Object* object, float delaySeconds);
    // Acts at once: OnDisable, OnDestroy, freed. From inside a callback of the object (or of one below it,
    // or, for a component, of one on its object) it becomes a Destroy, with a warning: the caller of that
    // callback still holds the object.
    static void DestroyImmediate(Object* object);
    // Moves the object's root to the persistent set, which survives scene loads.
    static void DontDestroyOnLoad(Object* object);

    // A live copy of `original` and its children: each registered field takes the original's current value;
    // references inside the copied tree point at the copies. Awake (and OnEnable for active, enabled
    // components) run inside the call; Start in the next Start pass. The root is named "<name>(Clone)".
    // Without a parent the copy is a root object with the original's world pose, in the active scene.
    // nullptr, with an error, when the original or the parent is being destroyed.
    static GameObject* Instantiate(const GameObject& original);
    // Under `parent`; worldPositionStays false keeps the original's local pose under the new parent.
    static GameObject* Instantiate(const GameObject& original, Transform* parent,
                                   bool worldPositionStays = false);
    // At a world pose, optionally under `parent`.
    static GameObject* Instantiate(const GameObject& original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
    // Copies the component's object and returns the copy's matching component.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T& original) {
        return static_cast<T*>(MatchingComponent(original, Instantiate(GameObjectOf(original))));
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T& original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr) {
        return static_cast<T*>(
            MatchingComponent(original, Instantiate(GameObjectOf(original), position, rotation, parent)));
    }

    // The first object of type T (a GameObject, a component class or an interface) in creation order over
    // all loaded scenes and the persistent set; inactive objects only with includeInactive. nullptr if none.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    // All of them, in creation order; `out` is cleared first.
    template <class T>
    static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);

protected:
    explicit Object(std::string name = {});

private:
    friend class ObjectAccess;
    // The component of `copy` at the place `original` has in its own object's tree.
    static Component* MatchingComponent(const Component& original, GameObject* copy);
    static const GameObject& GameObjectOf(const Component& component);

    int m_instanceId;
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
    bool m_destroyPending = false;
    bool m_gone = false;
    std::string m_name;
};

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    if constexpr (std::is_base_of_v<GameObject, T>) {
        detail::VisitGameObjects(includeInactive, [&](GameObject& o) {
            found = dynamic_cast<T*>(&o);
            return found == nullptr;
        });
    } else {
        detail::VisitComponents(includeInactive, [&](Component& c) {
            found = dynamic_cast<T*>(&c);
            return found == nullptr;
        });
    }
    return found;
}

template <class T>
void Object::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
    out.clear();
    if constexpr (std::is_base_of_v<GameObject, T>) {
        detail::VisitGameObjects(includeInactive, [&](GameObject& o) {
            if (T* t = dynamic_cast<T*>(&o)) out.push_back(t);
            return true;
        });
    } else {
        detail::VisitComponents(includeInactive, [&](Component& c) {
            if (T* t = dynamic_cast<T*>(&c)) out.push_back(t);
            return true;
        });
    }
}

}  // namespace engine
