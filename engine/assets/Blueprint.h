#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/ObjectTree.h"
#include "engine/core/Asset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// An object tree authored in content/ (one root object, ObjectTree's format), made into live objects by
// Instantiate. Load it with Resources::Load<Blueprint>(path).
class Blueprint final : public Asset {
public:
    static std::shared_ptr<Blueprint> FromJson(const Json& json, JsonReader& reader);

    // A new root object (named as authored) in the active scene, or under `parent` with its authored local
    // pose. Awake runs inside, for inactive objects too; OnEnable for active, enabled components; Start in
    // the next Start pass. nullptr, with an error, when `parent` is being destroyed.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    // The same, placed at a world pose.
    GameObject* Instantiate(const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr) const;
    // Loads the blueprint at `path` first; nullptr, with the load's error, when there is none.
    static GameObject* Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);

private:
    ObjectTree m_tree;
};

}  // namespace engine
