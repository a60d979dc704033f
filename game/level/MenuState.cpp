#include "game/level/MenuState.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterControl.h"
#include "game/level/GameManager.h"
#include "game/level/LevelController.h"

namespace game {
namespace {

// The controller of the menu, if the menu is what the game shows now.
LevelController* LevelInMenu() {
    LevelController* level = LevelController::Instance();
    return level != nullptr && level->GameStatus() == GameStatus::Menu ? level : nullptr;
}

}  // namespace

void MenuState::Fields(engine::FieldTable<MenuState>& t) {
    BaseFields(t);
    t.Add("DefaultLayout", &MenuState::DefaultLayout);
    t.Add("CustomizeLayout", &MenuState::CustomizeLayout);
    t.Method("ButtonPlay", &MenuState::ButtonPlay);
    t.Method("ButtonMap", &MenuState::ButtonMap);
    t.Method("ButtonMarket", &MenuState::ButtonMarket);
    t.Method("ButtonExit", &MenuState::ButtonExit);
    t.Method("SkinPrevious", &MenuState::SkinPrevious);
    t.Method("SkinNext", &MenuState::SkinNext);
}

void MenuState::OnEnter() {
    StateBase::OnEnter();
    lastlayout = -1;
    isLevelCleared = false;
}

void MenuState::OnExit() {
    StateBase::OnExit();
    lastlayout = -1;
    if (LevelController* level = LevelController::Instance()) level->IsStaticTime = false;
}

void MenuState::OnLevelUpdate() {
    LevelController* level = LevelController::Instance();
    CharacterControl* player = level != nullptr ? level->Player.Get() : nullptr;
    if (player == nullptr) return;
    level->levelState.FastforwardTime = 1.0f;
    player->UpdateManaged();
}

void MenuState::OnBehaviorTreeUpdate(LevelController& level) {
    StateBase::OnBehaviorTreeUpdate(level);
    level.IsStaticTime = true;
    if (CharacterControl* player = level.Player.Get()) {
        engine::Transform& body = player->transform();
        body.SetPosition({0.0f, 50.0f, 0.0f});
        body.SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        player->Flags.IsFloating = true;
        if (engine::Camera* camera = level.MainCamera.Get()) {
            const engine::Vector3 at = body.position() + engine::Vector3::Up();
            camera->transform().SetPosition(at - 4.0f * engine::Vector3::Forward());
            camera->transform().LookAt(at);
            camera->fieldOfView = 60.0f;
        }
    }
    if (GameManager* manager = GameManager::Instance()) manager->RequestReview();
}

void MenuState::ButtonPlay() {
    if (LevelController* level = LevelInMenu())
        level->SetGameStatus(level->TestMode ? GameStatus::ReadyToStart : GameStatus::StartGenerator);
}

void MenuState::ButtonMap() {
    if (LevelController* level = LevelInMenu()) level->SetGameStatus(GameStatus::Map);
}

void MenuState::ButtonMarket() {
    if (LevelController* level = LevelInMenu()) level->SetGameStatus(GameStatus::Market);
}

void MenuState::ButtonExit() {
    LevelController* level = LevelInMenu();
    if (level == nullptr) return;
    if (GameManager* manager = GameManager::Instance()) {
        manager->AutoSave(false);
    } else {
        engine::Log::Error("MenuState.ButtonExit: no GameManager; leaving without a save");
    }
    level->SetGameStatus(GameStatus::Exit);
}

void MenuState::SwitchSkin(int step) {
    LevelController* level = LevelController::Instance();
    if (CharacterControl* player = level != nullptr ? level->Player.Get() : nullptr) player->CycleSkin(step);
}

}  // namespace game
