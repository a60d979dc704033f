#pragma once

#include <memory>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"
#include "game/core/GameSettings.h"
#include "game/core/GameTimeConfig.h"

namespace game {

// The shared character configuration: one authored asset, loaded once per run and kept across scene loads.
// Read only at run time.
class CharacterControlBaseConfig final : public engine::Asset {
public:
    static constexpr const char* ConfigPath = "Config/CharacterBaseConfig";

    game::GameSettings GameSettings;
    game::GameTimeConfig GameTimeConfig;

    // The configuration at ConfigPath, loaded on first use and kept for the run (a default one, after a
    // logged error, when the file is missing).
    static const CharacterControlBaseConfig& Shared();

    static void Fields(engine::RecordFields<CharacterControlBaseConfig>& f) {
        f.Add("GameSettings", &CharacterControlBaseConfig::GameSettings);
        f.Add("GameTimeConfig", &CharacterControlBaseConfig::GameTimeConfig);
    }
};

}  // namespace game
