#pragma once

#include <map>
#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"
#include "game/core/CharacterConfigRecords.h"
#include "game/core/GameSettings.h"
#include "game/core/GameTimeConfig.h"
#include "game/core/WeaponType.h"
#include "game/core/WeaponTypeConfig.h"

namespace game {

// The shared character configuration: one authored asset, loaded once per run and kept across scene loads.
// Read only at run time.
class CharacterControlBaseConfig final : public engine::Asset {
public:
    static constexpr const char* ConfigPath = "Config/CharacterBaseConfig";

    std::shared_ptr<engine::AnimatorController> RuntimeAnimatorController;
    std::shared_ptr<engine::AnimatorController> RuntimeAnimatorControllerAlt;
    LookAtConfig LookAtConfigMelee;
    LookAtConfig LookAtConfigRanged;
    AimAtConfig AimAtConfigRanged;
    AimAtConfig AimAtConfigMelee;
    game::AggroConfig AggroConfig;
    game::AgentConfig AgentConfig;
    game::GameSettings GameSettings;
    game::GameTimeConfig GameTimeConfig;
    std::map<WeaponType, game::WeaponTypeConfig> WeaponTypeConfig;  // authored per weapon kind
    std::map<Gender, game::AiTypeConfig> AiTypeConfig;              // authored per body kind

    // The configuration at ConfigPath, loaded on first use and kept for the run (a default one, after a
    // logged error, when the file is missing).
    static const CharacterControlBaseConfig& Shared();

    static void Fields(engine::RecordFields<CharacterControlBaseConfig>& f) {
        f.Add("RuntimeAnimatorController", &CharacterControlBaseConfig::RuntimeAnimatorController);
        f.Add("RuntimeAnimatorControllerAlt", &CharacterControlBaseConfig::RuntimeAnimatorControllerAlt);
        f.Add("LookAtConfigMelee", &CharacterControlBaseConfig::LookAtConfigMelee);
        f.Add("LookAtConfigRanged", &CharacterControlBaseConfig::LookAtConfigRanged);
        f.Add("AimAtConfigRanged", &CharacterControlBaseConfig::AimAtConfigRanged);
        f.Add("AimAtConfigMelee", &CharacterControlBaseConfig::AimAtConfigMelee);
        f.Add("AggroConfig", &CharacterControlBaseConfig::AggroConfig);
        f.Add("AgentConfig", &CharacterControlBaseConfig::AgentConfig);
        f.Add("GameSettings", &CharacterControlBaseConfig::GameSettings);
        f.Add("GameTimeConfig", &CharacterControlBaseConfig::GameTimeConfig);
        f.Add("WeaponTypeConfig", &CharacterControlBaseConfig::WeaponTypeConfig);
        f.Add("AiTypeConfig", &CharacterControlBaseConfig::AiTypeConfig);
    }
};

}  // namespace game
