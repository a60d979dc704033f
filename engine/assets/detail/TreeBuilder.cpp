/*
 * Builds live objects from an authored tree in one pass over the objects and a second over their
 * components' fields. Fill walks the tree depth first, collecting each nonzero id in m_ids and
 * each component in m_built; ReadFields then works from those two lists alone. Awaken comes last,
 * after the fields and the first root's placement are in place.
 */
#include "engine/assets/detail/TreeBuilder.h"

#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/assets/JsonReader.h"
#include "engine/assets/detail/TreeFieldReader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"

namespace engine::detail {
namespace {

// Good for one Build: m_ids and m_built are not cleared, so BuildTree makes a new builder for each
// call.
class TreeBuilder {
public:
    explicit TreeBuilder(const ObjectTree& tree) : m_tree(tree) {}

    std::vector<GameObject*> Build(const RootPlacement& placement) {
        std::vector<GameObject*> roots;
        GameObject* parent = placement.parent ? &placement.parent->gameObject() : nullptr;
        for (const AuthoredObject& authored : m_tree.roots) {
            GameObject& root = m_builder.CreateObject(authored.name, parent, authored.active);
            Fill(root, authored, "");
            // Only the first root is placed, as `roots` is still empty just for it. Fill has
            // already set the authored pose, so this must come after it. A position without a
            // rotation gives the default Quaternion, not the authored rotation.
            if (placement.position && roots.empty()) {
                root.transform().SetPositionAndRotation(*placement.position,
                                                        placement.rotation.value_or(Quaternion()));
            }
            roots.push_back(&root);
        }
        ReadFields();
        m_builder.Awaken();
        return roots;
    }

private:
    // `authored` points into the ObjectTree, which must therefore outlive the build.
    struct Built {
        const AuthoredComponent* authored;
        Component* component;
        std::string objectPath;
    };

    void Fill(GameObject& object, const AuthoredObject& authored, const std::string& parentPath) {
        const std::string path = parentPath.empty() ? authored.name : parentPath + "/" + authored.name;
        object.SetTag(authored.tag);
        object.SetLayer(authored.layer);
        object.transform().SetLocalPositionAndRotation(authored.position, authored.rotation);
        object.transform().SetLocalScale(authored.scale);
        // Id 0 marks an object without an id. Objects and components share one map, and emplace
        // keeps the first entry when an id appears twice.
        if (authored.id != 0) m_ids.emplace(authored.id, &object);
        for (const AuthoredComponent& authoredComponent : authored.components) {
            Component& component = m_builder.AddComponent(object, *authoredComponent.type);
            if (authoredComponent.id != 0) m_ids.emplace(authoredComponent.id, &component);
            m_built.push_back(Built{&authoredComponent, &component, path});
        }
        for (const AuthoredObject& authoredChild : authored.children) {
            GameObject& child = m_builder.CreateObject(authoredChild.name, &object, authoredChild.active);
            Fill(child, authoredChild, path);
        }
    }

    void ReadFields() {
        TreeFieldReader reader(m_tree.file, m_ids);
        for (const Built& built : m_built) {
            const std::string& typeName = built.authored->type->name();
            for (const auto& field : built.authored->type->fields()) {
                const auto value = built.authored->fields.find(field->name());
                // A field that the file leaves out keeps the value the component already has.
                if (value == built.authored->fields.end()) continue;
                reader.SetPlace(built.objectPath, typeName + "." + field->name());
                // Record-typed fields are read by the plain-record reader; it reports through this one.
                JsonReader records(m_tree.file, fmt::format("'{}' {}", built.objectPath, typeName));
                auto scope = records.Field(field->name());
                ScopedJsonReader current(records);
                field->Read(*built.component, *value, reader, typeName);
            }
            // Done before Build calls Awaken, so a component authored as disabled is already off
            // by then. Components that are no Behaviour have no such switch, and the flag is
            // passed over for them.
            if (!built.authored->enabled) {
                if (auto* behaviour = dynamic_cast<Behaviour*>(built.component)) behaviour->SetEnabled(false);
            }
        }
    }

    const ObjectTree& m_tree;
    ObjectBuilder m_builder;
    std::unordered_map<int, Object*> m_ids;
    std::vector<Built> m_built;
};

}  // namespace

std::vector<GameObject*> BuildTree(const ObjectTree& tree, const RootPlacement& placement) {
    return TreeBuilder(tree).Build(placement);
}

}  // namespace engine::detail
