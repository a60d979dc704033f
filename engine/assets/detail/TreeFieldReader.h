#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/FieldContext.h"

namespace engine {
class GameObject;
}

namespace engine::detail {

// Resolves the references in the fields of one built scene or blueprint: objects and components by
// file-local id, assets by path. Every reference that names nothing is logged with file, object and field.
class TreeFieldReader final : public FieldReader {
public:
    TreeFieldReader(std::string file, const std::unordered_map<int, Object*>& ids)
        : m_file(std::move(file)), m_ids(ids) {}

    // The object (by path) and "Type.field" being read, for messages.
    void SetPlace(std::string objectPath, std::string field) {
        m_objectPath = std::move(objectPath);
        m_field = std::move(field);
    }

    Object* ResolveObject(const nlohmann::json& reference) override;
    std::shared_ptr<Asset> ResolveAsset(const nlohmann::json& reference, const std::type_info& type) override;
    // "<file>: '<object path>'".
    std::string Where() const override;

private:
    Object* Fail(const std::string& what);
    Object* ComponentOf(GameObject& object, const std::string& typeName);

    std::string m_file;
    const std::unordered_map<int, Object*>& m_ids;
    std::string m_objectPath;
    std::string m_field;
};

}  // namespace engine::detail
