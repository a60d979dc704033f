/*
 * Copies an object tree in two passes. CopyObject walks the source depth-first, creates objects
 * and components through the builder and records each source with its copy in the remap. Only then
 * does the constructor copy the registered fields, because a field may refer to a part of the tree
 * that is created later in the walk.
 */
#include "engine/core/detail/LiveCopy.h"

#include "engine/core/Behaviour.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/GameObject.h"

namespace engine::detail {

LiveCopy::LiveCopy(const GameObject& original) {
    m_root = &CopyObject(original, nullptr);
    m_root->SetName(original.name() + "(Clone)");
    for (const auto& [from, to] : m_components) {
        for (const auto& field : from->type().fields())
            field->Copy(*from, *to, m_remap);
    }
}

GameObject& LiveCopy::CopyObject(const GameObject& source, GameObject* parent) {
    GameObject& copy = m_builder.CreateObject(source.name(), parent, source.activeSelf());
    copy.SetTag(source.tag());
    copy.SetLayer(source.layer());
    m_remap[&source] = &copy;
    m_remap[&source.transform()] = &copy.transform();

    Transform& transform = copy.transform();
    transform.SetLocalPosition(source.transform().localPosition());
    transform.SetLocalRotation(source.transform().localRotation());
    transform.SetLocalScale(source.transform().localScale());

    // Index 0 is the transform, which the new object already has and whose values were copied
    // above.
    for (int i = 1; i < source.componentCount(); ++i) {
        const Component& from = source.GetComponentAt(i);
        if (from.IsDestroyed()) continue;
        Component& to = m_builder.AddComponent(copy, from.type());
        if (auto* behaviour = dynamic_cast<const Behaviour*>(&from)) {
            // Set before Awaken, so the copy has its source's enabled state when its first
            // callbacks run. The cast holds because the copy was added with the same component
            // type.
            static_cast<Behaviour&>(to).SetEnabled(behaviour->enabled());
        }
        m_remap[&from] = &to;
        m_components.emplace_back(&from, &to);
    }
    for (int i = 0; i < source.transform().childCount(); ++i) {
        CopyObject(source.transform().GetChild(i)->gameObject(), &copy);
    }
    return copy;
}

}  // namespace engine::detail
