#include "game/characters/CharacterControl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/combat/TeamStatus.h"
#include "game/core/LevelController.h"

namespace game {

void CharacterControl::Fields(engine::FieldTable<CharacterControl>& t) {
    t.Add("Flags", &CharacterControl::Flags);
    t.Add("StaticFlags", &CharacterControl::StaticFlags);
    t.Add("StaticFields", &CharacterControl::StaticFields);
    t.Add("Timings", &CharacterControl::Timings);
}

void CharacterControl::Start() {
    LevelController* level = LevelController::Instance();
    if (level == nullptr) return;
    TeamStatus* roster = level->FindTeam(StaticFields.Team);
    if (roster == nullptr) {
        engine::Log::Error("character '{}': team {} has no roster in the level", name(), StaticFields.Team);
        return;
    }
    roster->Add(*this);
}

void CharacterControl::OnDestroy() {
    LevelController* level = LevelController::Instance();
    TeamStatus* roster = level != nullptr ? level->FindTeam(StaticFields.Team) : nullptr;
    if (roster != nullptr) roster->Remove(*this);
}

void CharacterControl::UpdateManaged() {
    LevelController* level = LevelController::Instance();
    if (!Flags.IsIntialized && level != nullptr && level->IsPlaying()) {
        spawnPosition = transform().position();
        Flags.IsIntialized = true;
    }
}

bool CharacterControl::IsInCombat() const {
    const float latest = std::max(
        {Timings.lastDamageDone, Timings.lastFire, Timings.spawnTime, Timings.lastAlert, Timings.lastHit});
    if (!(latest > 0.0f)) return false;
    const LevelController* level = LevelController::Instance();
    if (level != nullptr && level->levelState.IsVictory) return false;
    return engine::Time::time() - latest < 5.0f;
}

}  // namespace game
