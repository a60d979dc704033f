#pragma once

#include <string>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"

namespace game {

// One difficulty of the game, an authored asset; the level picks the active character's entry.
class GameDifficultySetting final : public engine::Asset {
public:
    float UnitHealthScale = 1.0f;
    float UnitAimMissRate = 0.0f;
    float UnitFirePauseRate = 1.0f;
    float UnitFireDelayRate = 1.0f;
    std::string Description;
    float LootScale = 1.0f;
    bool DropInventory = false;
    bool PermanentDeath = false;

    static void Fields(engine::RecordFields<GameDifficultySetting>& f);

    // Scales a character's health and maximum health by UnitHealthScale; once per character, at its set-up.
    void Apply(float& health, float& maxHealth) const;
};

// Health factors of a character template for the harder difficulties.
struct GameDifficultyHealthScale {
    float HardScale = 2.0f;
    float SchizoScale = 4.0f;

    static GameDifficultyHealthScale Default() { return {}; }
    static void Fields(engine::RecordFields<GameDifficultyHealthScale>& f) {
        f.Add("HardScale", &GameDifficultyHealthScale::HardScale);
        f.Add("SchizoScale", &GameDifficultyHealthScale::SchizoScale);
    }
};

}  // namespace game
