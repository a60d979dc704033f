#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {

class Component;
class GameObject;

// Builds a tree of objects and components without any callback, so that fields and references between the
// built objects can be filled in first; Awaken() then wakes the tree. Scene loads, blueprints and live
// copies build through it. Until Awaken nothing built is awake, so SetActive, SetEnabled, SetParent and
// field writes on the built objects run no callback either. Main thread only; Awaken runs once per builder.
class ObjectBuilder {
public:
    ObjectBuilder() = default;
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;
    // Asserts that Awaken ran when anything was added.
    ~ObjectBuilder();

    // A new object with only a Transform (identity local pose), in the active scene: the last child of
    // `parent` (which must not be destroyed), or a root when nullptr.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr, bool activeSelf = true);
    // A new `type` (not Transform) attached to `object` last; a behaviour starts enabled.
    Component& AddComponent(GameObject& object, const ComponentType& type);
    template <class T>
    T& AddComponent(GameObject& object) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T&>(AddComponent(object, ComponentTypeOf<T>()));
    }

    // Awake for every component added here, in creation order, inactive objects included; then OnEnable,
    // in the same order, for those active in hierarchy and enabled by then. A component destroyed meanwhile
    // is skipped. Start follows in the next Start pass.
    void Awaken();

private:
    std::vector<Handle<Component>> m_components;
    bool m_awakened = false;
};

}  // namespace engine
