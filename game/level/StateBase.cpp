#include "game/level/StateBase.h"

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
