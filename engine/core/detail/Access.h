/*
 * Static accessors that hand the code in engine/core/detail references to private members of
 * objects, components and transforms. Most return the field itself, with no check and no callback,
 * so code that writes through one has to keep the related state in step. World.cpp, for instance,
 * sets the gone flag together with the mark in the object table, and a component's world index
 * together with its place in the world's list.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// Engine-internal access to the private state of the object classes, for the world, the scheduler and
// live copies. Nothing outside engine/core includes this.
namespace engine {

class ObjectAccess {
public:
    static bool& Gone(Object& o) { return o.m_gone; }
    static bool& DestroyPending(Object& o) { return o.m_destroyPending; }
    // By value, unlike the flags: the object table finds the object under this pair, so it is not
    // to be changed from here.
    static std::uint32_t Slot(const Object& o) { return o.m_slot; }
    static std::uint32_t Generation(const Object& o) { return o.m_generation; }
};

class ComponentAccess {
public:
    // Sets only the two back links; putting the component into its owner's list and into the
    // world's is separate work.
    static void Attach(Component& c, GameObject& owner, const ComponentType& type) {
        c.m_gameObject = &owner;
        c.m_type = &type;
    }
    // Position in the world's component list, or -1 once World::Forget has taken the component
    // out.
    static int& WorldIndex(Component& c) { return c.m_worldIndex; }
    // The order the component was last sorted under in the callback lists. World::Forget searches
    // with it, so it must match the list entries.
    static int& Order(Component& c) { return c.m_executionOrder; }
    static std::uint64_t& StartKey(Component& c) { return c.m_startKey; }
    static bool& Awoken(Component& c) { return c.m_awoken; }
    static bool& EnabledCalled(Component& c) { return c.m_enabledCalled; }
    static bool& Started(Component& c) { return c.m_started; }
    static bool& StartQueued(Component& c) { return c.m_startQueued; }
    static bool& InCallbackLists(Component& c) { return c.m_inCallbackLists; }
};

class BehaviourAccess {
public:
    static int& RoutineCount(Behaviour& b) { return b.m_routineCount; }
};

class GameObjectAccess {
public:
    // The new expression stands here because access granted to this class does not extend to
    // std::make_unique.
    static std::unique_ptr<GameObject> New(std::string name) {
        return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    }
    static Transform*& TransformOf(GameObject& o) { return o.m_transform; }
    static std::vector<std::unique_ptr<Component>>& Components(GameObject& o) { return o.m_components; }
    static bool& ActiveSelf(GameObject& o) { return o.m_activeSelf; }
    static bool& ActiveInHierarchy(GameObject& o) { return o.m_activeInHierarchy; }
    static Scene*& SceneOf(GameObject& o) { return o.m_scene; }
    static int& WorldIndex(GameObject& o) { return o.m_worldIndex; }
    static Transform*& Parent(Transform& t) { return t.m_parent; }
    static std::vector<Transform*>& Children(Transform& t) { return t.m_children; }
    static void MarkChanged(Transform& t) { t.MarkChanged(); }
    // Adds the component without any callback.
    static Component& AttachSilently(GameObject& o, std::unique_ptr<Component> c, const ComponentType& type);
};

}  // namespace engine
