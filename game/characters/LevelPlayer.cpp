/*
 * Finds the player by walking team 0's roster, looked up afresh on each call, so callers hold no
 * stale roster.
 */
#include "game/characters/LevelPlayer.h"

#include "engine/core/GameObject.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/ITeamRosters.h"
#include "game/characters/TeamStatus.h"
#include "game/core/Provider.h"

namespace game {

CharacterControl* FindLevelPlayer() {
    ITeamRosters* rosters = Provider<ITeamRosters>::Get();
    TeamStatus* team = rosters != nullptr ? rosters->FindTeam(0) : nullptr;
    if (team == nullptr) return nullptr;
    for (const auto& member : team->Characters) {
        // A roster handle may no longer resolve to a character; such entries are passed over.
        CharacterControl* character = member.Get();
        if (character != nullptr && character->IsPlayer() && character->gameObject().activeInHierarchy())
            return character;
    }
    return nullptr;
}

}  // namespace game
