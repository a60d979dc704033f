#pragma once

#include <memory>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "game/world/camera/CameraConfig.h"

namespace game {

// Which configuration replaces which while a prop hangs over the player's head.
struct CameraConfigOverride {
    std::shared_ptr<CameraConfig> Initial;
    std::shared_ptr<CameraConfig> Override;

    static void Fields(engine::RecordFields<CameraConfigOverride>& f) {
        f.Add("Initial", &CameraConfigOverride::Initial);
        f.Add("Override", &CameraConfigOverride::Override);
    }
};

}  // namespace game
