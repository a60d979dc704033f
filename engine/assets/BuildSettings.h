#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"

namespace engine {

// content/BuildSettings.json: the scenes of the build, {"scenes": ["Scenes/Main", ...]}. A scene's build
// index is its place in the list; its name is the last part of its path.
class BuildSettings final : public Asset {
public:
    static constexpr const char* kPath = "BuildSettings";

    std::vector<std::string> scenes;  // content paths of scene files

    static void Fields(RecordFields<BuildSettings>& f) { f.Add("scenes", &BuildSettings::scenes); }
};

}  // namespace engine
