/*
 * Default behaviour shared by the level's state objects: entering and leaving toggle the interface
 * root, and the flow update records the level. The pose pair is separate, and fetches the level
 * itself, so it works before any flow update.
 */
#include "game/level/StateBase.h"

#include "game/characters/CharacterControl.h"
#include "game/level/LevelController.h"

namespace game {

void StateBase::OnEnter() {
    if (engine::GameObject* ui = UI.Get(); ui != nullptr && !ui->activeSelf()) ui->SetActive(true);
}

void StateBase::OnExit() {
    if (engine::GameObject* ui = UI.Get(); ui != nullptr && ui->activeSelf()) ui->SetActive(false);
}

void StateBase::OnBehaviorTreeUpdate(LevelController& level) {
    Level = &level;
}

}  // namespace game

namespace game {

void StateBase::StashPlayerData() {
    Level = LevelController::Instance();
    const LevelController* level = Level.Get();
    const CharacterControl* player = level != nullptr ? level->Player.Get() : nullptr;
    // Without a player an earlier stash is kept, not cleared.
    if (player == nullptr) return;
    PlayerData = game::PlayerStateData{player->transform().position(), player->transform().rotation(), {}};
}

void StateBase::RestorePlayerData() {
    if (!PlayerData) return;
    Level = LevelController::Instance();
    const LevelController* level = Level.Get();
    if (CharacterControl* player = level != nullptr ? level->Player.Get() : nullptr) {
        player->transform().SetPosition(PlayerData->Position);
        player->transform().SetRotation(PlayerData->Rotation);
    }
    // The stash is dropped even when no player was found to move, so an old pose cannot be applied
    // later.
    PlayerData.reset();
}

}  // namespace game
