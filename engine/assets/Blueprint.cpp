#include "engine/assets/Blueprint.h"

#include "engine/assets/Resources.h"
#include "engine/assets/detail/TreeBuilder.h"

namespace engine {

std::shared_ptr<Blueprint> Blueprint::FromJson(const Json& json, JsonReader& reader) {
    std::optional<ObjectTree> tree = ObjectTree::ParseBlueprint(json, reader.source());
    if (!tree) return nullptr;
    auto blueprint = std::make_shared<Blueprint>();
    blueprint->m_tree = std::move(*tree);
    return blueprint;
}

GameObject* Blueprint::Instantiate(Transform* parent) const {
    return detail::BuildTree(m_tree, {parent, std::nullopt, std::nullopt}).front();
}

GameObject* Blueprint::Instantiate(const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) const {
    return detail::BuildTree(m_tree, {parent, position, rotation}).front();
}

GameObject* Blueprint::Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
    const std::shared_ptr<Blueprint> blueprint = Resources::Load<Blueprint>(path);
    return blueprint ? blueprint->Instantiate(position, rotation, parent) : nullptr;
}

}  // namespace engine
