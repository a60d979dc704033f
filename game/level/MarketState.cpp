/*
 * Runs the game while the player trades. OnEnter clears what was found on the last visit; the
 * first behaviour tree update with a player then looks up the merchant, and the first update of
 * all sets the camera. OnLevelUpdate keeps both sides marked as trading until a fight breaks out,
 * and ButtonMenu is the other way out. Progress is saved on entry and on exit.
 */
#include "game/level/MarketState.h"

#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/WeaponControl.h"
#include "game/level/ButtonFeedback.h"
#include "game/level/GameManager.h"
#include "game/level/LevelController.h"
#include "game/world/camera/ThirdPersonCamera.h"
#include "platform/jitter/CameraJitter.h"

namespace game {
namespace {

void SaveUnforced() {
    if (GameManager* manager = GameManager::Instance()) manager->AutoSave(false);
}

// `who` turns about the vertical axis to face `at`; nothing when they stand on one spot.
void TurnToward(engine::Transform& who, const engine::Vector3& at) {
    engine::Vector3 toward = at - who.position();
    toward.y = 0.0f;
    // LookRotation needs a direction. The height is already dropped, so one figure right above the
    // other also counts as the same spot; the limit is a distance of 0.0001.
    if (toward.SqrMagnitude() < 1e-8f) return;
    who.SetRotation(engine::Quaternion::LookRotation(toward, engine::Vector3::Up()));
}

// The wobble of the level's camera: the third-person camera's, else the main camera's own.
platform::CameraJitter* LevelJitter(const LevelController& level) {
    // A third-person camera without a jitter of its own also falls through to the main camera.
    if (const ThirdPersonCamera* follow = level.ThirdPersonCamera.Get())
        if (platform::CameraJitter* jitter = follow->JitterMotion.Get()) return jitter;
    const engine::Camera* camera = level.MainCamera.Get();
    return camera != nullptr ? camera->GetComponent<platform::CameraJitter>() : nullptr;
}

}  // namespace

void MarketState::Fields(engine::FieldTable<MarketState>& t) {
    BaseFields(t);
    // Makes the method reachable by this name, so the text must match what the button's data uses.
    t.Method("ButtonMenu", &MarketState::ButtonMenu);
}

void MarketState::OnEnter() {
    StateBase::OnEnter();
    // Both flags are cleared so that each visit looks up its merchant and frames the camera anew.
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
    // Combat on either side ends the trade, and the return keeps the trading flags from being set
    // again in that update.
    if (player->IsInCombat() || (merchant != nullptr && merchant->IsInCombat())) {
        level->SetGameStatus(GameStatus::ReadyToStart);
        return;
    }
    player->Flags.IsTrading = true;
    if (merchant != nullptr) merchant->Flags.IsTrading = true;
}

void MarketState::OnBehaviorTreeUpdate(LevelController& level) {
    StateBase::OnBehaviorTreeUpdate(level);
    CharacterControl* player = level.Player.Get();
    if (player != nullptr) {
        if (WeaponControl* weapon = player->Weapon.Get()) {
            // Repeated on each update, so a reload, scope or manual aim begun before or during the
            // trade does not last.
            player->StopReload(false);
            weapon->IsScopeActive = false;
            weapon->IsManualAim = false;
        }
        if (!isMerchantSet) FindMerchant(*player);
        // Set even when no merchant was found, so the search is made once per visit.
        isMerchantSet = true;
    }
    platform::CameraJitter* jitter = LevelJitter(level);
    // Done once per visit. The merchant must have been looked up before this; without one only the
    // field of view changes.
    if (!isCameraSet) {
        isCameraSet = true;
        engine::Camera* camera = level.MainCamera.Get();
        if (camera != nullptr) camera->fieldOfView = 60.0f;
        if (engine::GameObject* merchant = Merchant.Get(); merchant != nullptr && player != nullptr) {
            engine::Transform& body = player->transform();
            TurnToward(merchant->transform(), body.position());
            // The player has to face the merchant before the camera is placed, since the camera's
            // position is taken from the player's forward direction.
            TurnToward(body, merchant->transform().position());
            if (camera != nullptr) {
                engine::Transform& view = camera->transform();
                // Above and behind the player: with the player at the origin and the merchant at
                // (0, 0, 2), the camera stands at (0, 3, -2.5) and looks at (0, 1.6, 2).
                view.SetPosition(body.position() + 3.0f * engine::Vector3::Up() - 2.5f * body.forward());
                view.LookAt(merchant->transform().position() + 1.6f * engine::Vector3::Up());
            }
            // Called after the camera is placed, so the wobble is around the new position.
            if (jitter != nullptr) jitter->SetRest();
        }
    }
    if (jitter != nullptr) jitter->Tick();
}

// The merchant is the object whose trigger the player is standing in. Without a trigger both
// handles stay empty.
void MarketState::FindMerchant(const CharacterControl& player) {
    engine::Component* trigger = player.Fields.CurrentTrigger.Get();
    if (trigger == nullptr) return;
    Merchant = &trigger->gameObject();
    MerchantControl = trigger->GetComponent<CharacterControl>();
    if (MerchantControl) return;
    // A figure without a character stands in its default pose until it is first visited.
    engine::Animator* animator = trigger->GetComponentInChildren<engine::Animator>();
    // The test for the default pose keeps a figure that is already idling from being restarted on
    // a later visit; the random start keeps several figures from moving in step.
    if (animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsName("Default"))
        animator->Play("Idle", 0, engine::Random::Value());
}

void MarketState::ButtonMenu(engine::GameObject* button) {
    LevelController* level = LevelController::Instance();
    // The button acts only while the status is Market, so a press that arrives after the trade has
    // ended does nothing.
    if (level == nullptr || level->GameStatus() != GameStatus::Market) return;
    level->SetGameStatus(GameStatus::ReadyToStart);
    ButtonFeedback::Reverse(button);
    ButtonFeedback::Click();
}

}  // namespace game
