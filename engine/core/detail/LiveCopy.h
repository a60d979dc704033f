#pragma once

#include <utility>
#include <vector>

#include "engine/core/FieldContext.h"
#include "engine/core/ObjectBuilder.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::detail {

// Builds the copy of a tree for Object::Instantiate with an ObjectBuilder: objects, transforms (local
// values) and components, then copies the registered fields with references remapped. Awake is left to
// the caller (Awaken), after the copy is placed.
class LiveCopy {
public:
    explicit LiveCopy(const GameObject& original);

    GameObject& root() const { return *m_root; }
    // As ObjectBuilder::Awaken, over every copied component.
    void Awaken() { m_builder.Awaken(); }

private:
    GameObject& CopyObject(const GameObject& source, GameObject* parent);

    ObjectBuilder m_builder;
    GameObject* m_root = nullptr;
    ObjectRemap m_remap;
    std::vector<std::pair<const Component*, Component*>> m_components;
};

}  // namespace engine::detail
