/*
 * Resolves object references through the id map the builder filled, and asset references through
 * Resources. Failures are logged by Fail with the place last given to SetPlace, so the caller must
 * set it before each field. The id map is held by reference and must outlive the reader.
 */
#include "engine/assets/detail/TreeFieldReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::detail {

std::string TreeFieldReader::Where() const {
    return fmt::format("{}: '{}'", m_file, m_objectPath);
}

Object* TreeFieldReader::Fail(const std::string& what) {
    Log::Error("{} {}: {}; leaving it empty", Where(), m_field, what);
    return nullptr;
}

Object* TreeFieldReader::ResolveObject(const nlohmann::json& reference) {
    // For anything but a JSON object, end() stands in for "not found", so one test below covers a
    // wrong type and a missing key.
    const auto id = reference.is_object() ? reference.find("ref") : reference.end();
    if (id == reference.end() || !id->is_number_integer()) {
        return Fail(fmt::format("expected a reference {{\"ref\": id}}, found {}", reference.dump()));
    }
    const auto found = m_ids.find(id->get<int>());
    if (found == m_ids.end()) return Fail(fmt::format("no object or component has id {}", id->get<int>()));
    const auto component = reference.find("component");
    if (component == reference.end()) return found->second;

    // With {"ref": 7, "component": "Camera"}, id 7 must be a GameObject; the result is its Camera
    // component.
    auto* object = dynamic_cast<GameObject*>(found->second);
    if (object == nullptr || !component->is_string()) {
        return Fail(fmt::format("{} names a component by type only with an object's id and a type name",
                                reference.dump()));
    }
    return ComponentOf(*object, component->get<std::string>());
}

Object* TreeFieldReader::ComponentOf(GameObject& object, const std::string& typeName) {
    if (typeName == "Transform") return &object.transform();
    const ComponentType* type = ComponentRegistry::Get().Find(typeName);
    // An unknown type name gives a null type, which skips the loop and ends in the same failure as
    // a missing component. The type must match exactly, and the first match wins.
    for (int i = 0; type != nullptr && i < object.componentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (&component.type() == type) return &component;
    }
    return Fail(fmt::format("object '{}' has no {} component", object.name(), typeName));
}

std::shared_ptr<Asset> TreeFieldReader::ResolveAsset(const nlohmann::json& reference,
                                                     const std::type_info& type) {
    if (!reference.is_string()) {
        // Fail returns an Object*, which cannot become a shared_ptr<Asset>, hence the separate
        // return.
        Fail(fmt::format("expected an asset path, found {}", reference.dump()));
        return nullptr;
    }
    const std::string path = reference.get<std::string>();
    std::shared_ptr<Asset> asset = Resources::Load(path, type, false);
    if (asset == nullptr) Fail(fmt::format("no asset at '{}'", path));
    return asset;
}

}  // namespace engine::detail
