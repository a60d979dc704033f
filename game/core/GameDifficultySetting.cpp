/*
 * Binds the authored fields of a difficulty to their record names and scales health by the
 * setting.
 */
#include "game/core/GameDifficultySetting.h"

namespace game {

void GameDifficultySetting::Fields(engine::RecordFields<GameDifficultySetting>& f) {
    f.Add("UnitHealthScale", &GameDifficultySetting::UnitHealthScale);
    f.Add("UnitAimMissRate", &GameDifficultySetting::UnitAimMissRate);
    f.Add("UnitFirePauseRate", &GameDifficultySetting::UnitFirePauseRate);
    f.Add("UnitFireDelayRate", &GameDifficultySetting::UnitFireDelayRate);
    f.Add("Description", &GameDifficultySetting::Description);
    f.Add("LootScale", &GameDifficultySetting::LootScale);
    f.Add("DropInventory", &GameDifficultySetting::DropInventory);
    f.Add("PermanentDeath", &GameDifficultySetting::PermanentDeath);
}

// Multiplies in place, so calls compound: with UnitHealthScale 2, 100 becomes 200, then 400 on a
// second call. Both values take the same factor, which keeps their ratio.
void GameDifficultySetting::Apply(float& health, float& maxHealth) const {
    health *= UnitHealthScale;
    maxHealth *= UnitHealthScale;
}

}  // namespace game
