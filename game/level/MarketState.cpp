#include "game/level/MarketState.h"

#include "engine/render/Camera.h"
#include "game/characters/CharacterControl.h"
#include "game/level/ButtonFeedback.h"
#include "game/level/GameManager.h"
#include "game/level/LevelController.h"

namespace game {
namespace {

void SaveUnforced() {
    if (GameManager* manager = GameManager::Instance()) manager->AutoSave(false);
}

}  // namespace

void MarketState::Fields(engine::FieldTable<MarketState>& t) {
    BaseFields(t);
    t.Method("ButtonMenu", &MarketState::ButtonMenu);
}

void MarketState::OnEnter() {
    StateBase::OnEnter();
    isCameraSet = false;
    isMerchantSet = false;
    MerchantControl.Reset();
    Merchant.Reset();
    SaveUnforced();
}

void MarketState::OnExit() {
    StateBase::OnExit();
    SaveUnforced();
}

void MarketState::OnLevelUpdate() {
    LevelController* level = LevelController::Instance();
    CharacterControl* player = level != nullptr ? level->Player.Get() : nullptr;
    if (player == nullptr) return;
    CharacterControl* merchant = MerchantControl.Get();
    if (player->IsInCombat() || (merchant != nullptr && merchant->IsInCombat())) {
        level->SetGameStatus(GameStatus::ReadyToStart);
        return;
    }
    player->Flags.IsTrading = true;
    if (merchant != nullptr) merchant->Flags.IsTrading = true;
}

void MarketState::OnBehaviorTreeUpdate(LevelController& level) {
    StateBase::OnBehaviorTreeUpdate(level);
    if (isCameraSet) return;
    if (engine::Camera* camera = level.MainCamera.Get()) camera->fieldOfView = 60.0f;
    isCameraSet = true;
}

void MarketState::ButtonMenu(engine::GameObject* button) {
    LevelController* level = LevelController::Instance();
    if (level == nullptr || level->GameStatus() != GameStatus::Market) return;
    level->SetGameStatus(GameStatus::ReadyToStart);
    ButtonFeedback::Reverse(button);
    ButtonFeedback::Click();
}

}  // namespace game
