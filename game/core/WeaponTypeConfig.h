#pragma once

#include "engine/assets/JsonRecord.h"
#include "game/core/SerializableMap.h"
#include "game/core/WeaponType.h"

namespace game {

// How a weapon type changes the character's animation.
struct WeaponAnimationConfig {
    float WalkScale = 1.0f;  // the animator's "WalkAimSpeedScale" while the weapon is held

    static WeaponAnimationConfig Default() { return {}; }

    static void Fields(engine::RecordFields<WeaponAnimationConfig>& f) {
        f.Add("WalkScale", &WeaponAnimationConfig::WalkScale);
    }
};

struct WeaponTypeConfig {
    WeaponAnimationConfig AnimationConfig;

    static WeaponTypeConfig Default() { return {}; }

    static void Fields(engine::RecordFields<WeaponTypeConfig>& f) {
        f.Add("AnimationConfig", &WeaponTypeConfig::AnimationConfig);
    }
};

// The authored per-type table of the shared character configuration.
using WeaponTypeConfigMap = SerializableMap<WeaponType, WeaponTypeConfig>;

}  // namespace game
