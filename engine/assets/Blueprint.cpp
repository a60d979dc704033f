/*
 * Parses an authored object tree once and builds live objects from it on each Instantiate. Both
 * member overloads refuse a parent that is being destroyed before they hand the tree to BuildTree;
 * the static overload loads the blueprint by path and then takes the same route.
 */
#include "engine/assets/Blueprint.h"

#include "engine/assets/Resources.h"
#include "engine/assets/detail/TreeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// An error when `parent` is being destroyed: nothing may be attached under it any more.
bool ParentIsGoing(const Transform* parent, const ObjectTree& tree) {
    // A null parent passes the check, since the copy then becomes a root object.
    if (parent == nullptr || !parent->gameObject().IsDestroyed()) return false;
    Log::Error("Instantiate: the parent '{}' of a copy of {} is being destroyed", parent->gameObject().name(),
               tree.file);
    return true;
}
}  // namespace

std::shared_ptr<Blueprint> Blueprint::FromJson(const Json& json, JsonReader& reader) {
    std::optional<ObjectTree> tree = ObjectTree::ParseBlueprint(json, reader.source());
    if (!tree) return nullptr;
    auto blueprint = std::make_shared<Blueprint>();
    blueprint->m_tree = std::move(*tree);
    return blueprint;
}

GameObject* Blueprint::Instantiate(Transform* parent) const {
    if (ParentIsGoing(parent, m_tree)) return nullptr;
    // The two empty options leave the authored pose in place. A blueprint has one root, so the
    // front of the built list is the whole copy.
    return detail::BuildTree(m_tree, {parent, std::nullopt, std::nullopt}).front();
}

GameObject* Blueprint::Instantiate(const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) const {
    if (ParentIsGoing(parent, m_tree)) return nullptr;
    return detail::BuildTree(m_tree, {parent, position, rotation}).front();
}

GameObject* Blueprint::Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
    const std::shared_ptr<Blueprint> blueprint = Resources::Load<Blueprint>(path);
    return blueprint ? blueprint->Instantiate(position, rotation, parent) : nullptr;
}

}  // namespace engine
