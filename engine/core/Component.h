#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class ComponentType;
class GameObject;
class Transform;

// The base of every component. An object owns its components; a component is added with
// GameObject::AddComponent<T>() (T default-constructible; the constructor runs before the component is
// attached, so use Awake for anything that needs gameObject()).
//
// Callbacks, all empty by default: Awake runs once inside
// AddComponent / Instantiate / scene load, inactive objects included. OnEnable / OnDisable follow
// "active in hierarchy and enabled"; OnDisable comes before OnDestroy. Start runs once, in the first Start
// pass after the component is enabled on an active object. FixedUpdate / Update / LateUpdate run each
// fixed step / frame for started, active, enabled components, by execution order per type, then creation
// order. OnApplicationQuit runs at quit with every object alive. Exceptions thrown by a callback are logged
// and go no further.
class Component : public Object {
public:
    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    bool CompareTag(std::string_view tag) const;
    const std::string& tag() const;

    // Forwards to gameObject().
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const;

    // Active in hierarchy and, for a Behaviour, enabled.
    bool isActiveAndEnabled() const;
    // The registry record of the run-time type (factory, name, fields, methods, execution order).
    const ComponentType& type() const { return *m_type; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

protected:
    Component();

    // A Behaviour's enabled flag; true for every other component.
    bool m_enabled = true;

private:
    friend class ComponentAccess;

    GameObject* m_gameObject = nullptr;
    const ComponentType* m_type = nullptr;
    // Index in the world's creation-order list (-1: not in it).
    int m_worldIndex = -1;
    // The execution order the world's callback lists have this component under.
    int m_executionOrder = 0;
    // The place in the Start queue: the queue holds components by ascending key.
    std::uint64_t m_startKey = 0;
    bool m_awoken = false;
    bool m_enabledCalled = false;  // OnEnable ran and OnDisable has not since
    bool m_started = false;
    bool m_startQueued = false;      // in the world's Start queue (else it waits for an OnEnable)
    bool m_inCallbackLists = false;  // in the world's lists of the frame phases its class overrides
};

}  // namespace engine

#include "engine/core/GameObject.h"
