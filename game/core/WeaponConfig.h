#pragma once

#include "engine/assets/JsonRecord.h"
#include "game/core/AimSwipeConfig.h"
#include "game/core/FloatRange.h"
#include "game/core/IntRange.h"
#include "game/core/LookAtConfigOverride.h"
#include "game/core/RangedFloat.h"
#include "game/core/ReloadConfig.h"

namespace game {

class WeaponControl;

// The tuning every weapon template holds: damage, reach, the AI's rhythm of fire, aiming and camera shake.
struct WeaponConfig {
    RangedFloat FireDelay;           // AI: pause between fire decisions (x the difficulty's rate)
    IntRange FireCountPerAttack;     // AI: shots per attack in [Min, Max) when Max > 0
    RangedFloat FireAttackCooldown;  // AI: pause after an attack, when its maximum is above 0
    int AIManualShotsScale = 1;
    float AIMaxRangeScale = 1.0f;
    RangedFloat Damage;  // one hit
    float ArmorPenetration = 0.0f;
    bool UpdateAimTarget = true;
    bool AimPrediction = true;
    bool AimPredictionHeight = true;
    float CrossHairSize = 0.025f;
    float ShakeAmmount = 0.0f;  // camera shake of the player's own shots
    float ShakeDuration = 0.0f;
    bool ShakeOnHit = false;
    bool ShakeOnHitOnlyIfVictim = false;
    float ShakeOnHitAmmount = 0.0f;
    float ShakeOnHitDuration = 0.0f;
    game::AimSwipeConfig AimSwipeConfig;
    game::ReloadConfig ReloadConfig;
    float BarrelCollisionCheckDistance = 1.0f;  // 0 disables the barrel test
    FloatRange Range;                           // Min: closest useful distance; Max: reach
    float ComfortRange = 0.0f;
    float ExtraAudioDistance = 0.0f;
    float CrawlingDistance = 0.0f;
    bool CanGoMelee = false;
    int ComboCount = 3;
    game::LookAtConfigOverride LookAtConfigOverride;
    bool DropOnDeath = false;
    float MeleeRadiusScale = 0.75f;

    // Leaves the weapon as authored: the configuration is read where it is used.
    void Apply(WeaponControl&) const {}

    static void Fields(engine::RecordFields<WeaponConfig>& f);
};

}  // namespace game
