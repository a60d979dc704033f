#include "game/core/CharacterProfile.h"
#include "game/core/WorldMap.h"
#include "game/level/LevelController.h"
#include "game/world/LevelGenerator.h"
#include "platform/dungeon/DungeonGenerator.h"

namespace game {

platform::DungeonGenerator* LevelController::Dungeon() const {
    LevelGenerator* generator = Generator.Get();
    return generator != nullptr ? generator->Dungeon() : nullptr;
}

void LevelController::DungeonPostProcess(platform::DungeonGenerator&) {
    GeneratorPostProcessor.GeneratorPostProcess(*this);
}

void LevelController::OnPlayerSpawned() {
    CharacterControl* player = Player.Get();
    if (player == nullptr) return;
    WorldMap* map = worldMap();
    if (map == nullptr || !map->IsDead) {
        player->Initialize();
    } else if (boundProfile != nullptr && boundProfile->IsPermanentDeath) {
        player->Graveyard();
    } else {
        // A new character's map starts dead so that its first placement is a revival; it has never died,
        // so it starts at full health rather than at a revival's share.
        const bool neverDied = map->DeathPosition == engine::Vector3::Zero();
        player->Revive(true, true);
        if (neverDied) player->StaticFields.Health = player->StaticFields.MaxHealth;
        map->IsDead = false;
    }
}

}  // namespace game
