#include "engine/assets/detail/TreeBuilder.h"

#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/assets/JsonReader.h"
#include "engine/assets/detail/TreeFieldReader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/GameObject.h"

namespace engine::detail {
namespace {

class TreeBuilder {
public:
    explicit TreeBuilder(const ObjectTree& tree) : m_tree(tree) {}

    std::vector<GameObject*> Build(const RootPlacement& placement) {
        std::vector<GameObject*> roots;
        for (const AuthoredObject& authored : m_tree.roots) {
            // A root stays inactive while it is built, so that no OnEnable runs before its fields are read.
            // Awake still runs inside AddComponent, before them: engine/core has no silent build to use yet.
            GameObject* root = GameObject::Create(authored.name);
            root->SetActive(false);
            if (placement.parent) root->transform().SetParent(placement.parent, false);
            Fill(*root, authored, "");
            if (placement.position && roots.empty()) {
                root->transform().SetPositionAndRotation(*placement.position,
                                                         placement.rotation.value_or(Quaternion()));
            }
            roots.push_back(root);
        }
        ReadFields();
        for (std::size_t i = 0; i < roots.size(); ++i)
            roots[i]->SetActive(m_tree.roots[i].active);
        return roots;
    }

private:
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
        if (authored.id != 0) m_ids.emplace(authored.id, &object);
        for (const AuthoredComponent& authoredComponent : authored.components) {
            Component* component = object.AddComponent(authoredComponent.type->name());
            if (component == nullptr) continue;
            if (authoredComponent.id != 0) m_ids.emplace(authoredComponent.id, component);
            m_built.push_back(Built{&authoredComponent, component, path});
        }
        for (const AuthoredObject& authoredChild : authored.children) {
            GameObject* child = GameObject::Create(authoredChild.name);
            child->transform().SetParent(&object.transform(), false);
            child->SetActive(authoredChild.active);
            Fill(*child, authoredChild, path);
        }
    }

    void ReadFields() {
        TreeFieldReader reader(m_tree.file, m_ids);
        for (const Built& built : m_built) {
            const std::string& typeName = built.authored->type->name();
            for (const auto& field : built.authored->type->fields()) {
                const auto value = built.authored->fields.find(field->name());
                if (value == built.authored->fields.end()) continue;
                reader.SetPlace(built.objectPath, typeName + "." + field->name());
                // Record-typed fields are read by the plain-record reader; it reports through this one.
                JsonReader records(m_tree.file, fmt::format("'{}' {}", built.objectPath, typeName));
                auto scope = records.Field(field->name());
                ScopedJsonReader current(records);
                field->Read(*built.component, *value, reader, typeName);
            }
            if (!built.authored->enabled) {
                if (auto* behaviour = dynamic_cast<Behaviour*>(built.component)) behaviour->SetEnabled(false);
            }
        }
    }

    const ObjectTree& m_tree;
    std::unordered_map<int, Object*> m_ids;
    std::vector<Built> m_built;
};

}  // namespace

std::vector<GameObject*> BuildTree(const ObjectTree& tree, const RootPlacement& placement) {
    return TreeBuilder(tree).Build(placement);
}

}  // namespace engine::detail
