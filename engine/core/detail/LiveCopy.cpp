#include "engine/core/detail/LiveCopy.h"

#include "engine/core/FieldInfo.h"
#include "engine/core/detail/Access.h"
#include "engine/core/detail/World.h"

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
    World& world = World::Get();
    GameObject& copy = world.CreateObject(source.name());
    copy.SetTag(source.tag());
    copy.SetLayer(source.layer());
    GameObjectAccess::ActiveSelf(copy) = source.activeSelf();
    const bool parentActive = parent == nullptr || parent->activeInHierarchy();
    GameObjectAccess::ActiveInHierarchy(copy) = parentActive && source.activeSelf();
    m_remap[&source] = &copy;
    m_remap[&source.transform()] = &copy.transform();

    Transform& transform = copy.transform();
    transform.SetLocalPosition(source.transform().localPosition());
    transform.SetLocalRotation(source.transform().localRotation());
    transform.SetLocalScale(source.transform().localScale());
    if (parent != nullptr) {
        GameObjectAccess::Parent(transform) = &parent->transform();
        GameObjectAccess::Children(parent->transform()).push_back(&transform);
    }

    for (int i = 1; i < source.componentCount(); ++i) {
        const Component& from = source.GetComponentAt(i);
        if (from.IsDestroyed()) continue;
        Component& to = GameObjectAccess::AttachSilently(copy, from.type().Create(), from.type());
        world.RegisterComponent(to);
        if (auto* behaviour = dynamic_cast<const Behaviour*>(&from)) {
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

void LiveCopy::Awaken() {
    std::vector<Handle<Component>> copies;
    for (const auto& pair : m_components)
        copies.emplace_back(pair.second);
    for (const Handle<Component>& handle : copies) {
        if (Component* c = handle.Get()) World::Get().Awaken(*c);
    }
}

}  // namespace engine::detail
