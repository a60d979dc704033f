#pragma once

#include <vector>

#include "engine/core/FieldContext.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::detail {

// Builds the copy of a tree for Object::Instantiate: objects, transforms (local values) and components
// (attached without callbacks), then copies the registered fields with references remapped. Awake is left
// to the caller (Awaken), after the copy is placed.
class LiveCopy {
public:
    explicit LiveCopy(const GameObject& original);

    GameObject& root() const { return *m_root; }
    // Awake (and OnEnable) of every copied component, in creation order.
    void Awaken();

private:
    GameObject& CopyObject(const GameObject& source, GameObject* parent);

    GameObject* m_root = nullptr;
    ObjectRemap m_remap;
    std::vector<std::pair<const Component*, Component*>> m_components;
};

}  // namespace engine::detail
