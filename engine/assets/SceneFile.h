#pragma once

#include <memory>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/ObjectTree.h"
#include "engine/core/Asset.h"

namespace engine {

// A scene file in content/ ({"objects": [...]}, ObjectTree's format), read once; SceneManager makes its
// objects at each load.
class SceneFile final : public Asset {
public:
    static std::shared_ptr<SceneFile> FromJson(const Json& json, JsonReader& reader) {
        std::optional<ObjectTree> tree = ObjectTree::ParseScene(json, reader.source());
        if (!tree) return nullptr;
        auto scene = std::make_shared<SceneFile>();
        scene->tree = std::move(*tree);
        return scene;
    }

    ObjectTree tree;
};

}  // namespace engine
