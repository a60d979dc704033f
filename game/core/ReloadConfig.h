#pragma once

#include "engine/assets/JsonRecord.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

// How a weapon's magazine moves during a reload.
struct ReloadConfig {
    bool MagRequiresLoad = false;              // the magazine model is hidden while the clip is empty
    bool SmoothMagTransition = false;          // the magazine glides back into place instead of snapping
    float MagPositionTransitionSpeed = 25.0f;  // per second
    float MagRotationTransitionSpeed = 25.0f;  // degrees per second
    engine::Vector3 MagReloadPosition;         // the magazine's local pose in the hand during a reload
    engine::Quaternion MagReloadRotation;

    static void Fields(engine::RecordFields<ReloadConfig>& f) {
        f.Add("MagRequiresLoad", &ReloadConfig::MagRequiresLoad);
        f.Add("SmoothMagTransition", &ReloadConfig::SmoothMagTransition);
        f.Add("MagPositionTransitionSpeed", &ReloadConfig::MagPositionTransitionSpeed);
        f.Add("MagRotationTransitionSpeed", &ReloadConfig::MagRotationTransitionSpeed);
        f.Add("MagReloadPosition", &ReloadConfig::MagReloadPosition);
        f.Add("MagReloadRotation", &ReloadConfig::MagReloadRotation);
    }
};

}  // namespace game
