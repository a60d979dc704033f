#include "game/characters/CharacterControl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/characters/ITeamRosters.h"
#include "game/characters/TeamStatus.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Provider.h"

namespace game {

void CharacterControl::Fields(engine::FieldTable<CharacterControl>& t) {
    t.Add("Flags", &CharacterControl::Flags);
    t.Add("StaticFlags", &CharacterControl::StaticFlags);
    t.Add("StaticFields", &CharacterControl::StaticFields);
    t.Add("Timings", &CharacterControl::Timings);
}

void CharacterControl::Start() {
    ITeamRosters* rosters = Provider<ITeamRosters>::Get();
    if (rosters == nullptr) return;
    TeamStatus* roster = rosters->FindTeam(StaticFields.Team);
    if (roster == nullptr) {
        engine::Log::Error("character '{}': team {} has no roster in the level", name(), StaticFields.Team);
        return;
    }
    roster->Add(*this);
}

void CharacterControl::OnDestroy() {
    ITeamRosters* rosters = Provider<ITeamRosters>::Get();
    TeamStatus* roster = rosters != nullptr ? rosters->FindTeam(StaticFields.Team) : nullptr;
    if (roster != nullptr) roster->Remove(*this);
}

void CharacterControl::UpdateManaged() {
    const ILevelStatus* level = Provider<ILevelStatus>::Get();
    if (!Flags.IsIntialized && level != nullptr && level->IsPlaying()) {
        spawnPosition = transform().position();
        Flags.IsIntialized = true;
    }
}

bool CharacterControl::IsInCombat() const {
    const float latest = std::max(
        {Timings.lastDamageDone, Timings.lastFire, Timings.spawnTime, Timings.lastAlert, Timings.lastHit});
    if (!(latest > 0.0f)) return false;
    ILevelStatus* level = Provider<ILevelStatus>::Get();
    if (level != nullptr && level->State().IsVictory) return false;
    return engine::Time::time() - latest < 5.0f;
}

}  // namespace game
