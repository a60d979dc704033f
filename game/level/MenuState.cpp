/*
 * Runs the main menu: it keeps a live, posed player on show, picks the screen layout for it and
 * turns button presses into status changes. OnLevelUpdate cleans the scene, chooses the layout and
 * ticks the player, while OnBehaviorTreeUpdate holds the pose, the camera and the fixed time of
 * day. lastlayout and isLevelCleared remember what one visit has already done, and OnEnter resets
 * both. The buttons that leave the menu go through PressInMenu, so a press in another status has
 * no effect; the skin button alone skips that check.
 */
#include "game/level/MenuState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/WeaponControl.h"
#include "game/core/CharacterProfile.h"
#include "game/core/TemplateBehavior.h"
#include "game/core/UIExtraData.h"
#include "game/level/ButtonFeedback.h"
#include "game/level/GameManager.h"
#include "game/level/LevelController.h"
#include "game/ui/UIElementController.h"
#include "platform/widgets/ModalWindow.h"

namespace game {
namespace {

// The controller of the menu, if the menu is what the game shows now.
LevelController* LevelInMenu() {
    LevelController* level = LevelController::Instance();
    return level != nullptr && level->GameStatus() == GameStatus::Menu ? level : nullptr;
}

// The menu's level after the press feedback of `button`, or nullptr outside the menu (no feedback).
LevelController* PressInMenu(engine::GameObject* button) {
    LevelController* level = LevelInMenu();
    if (level == nullptr) return nullptr;
    ButtonFeedback::Reverse(button);
    ButtonFeedback::Click();
    return level;
}

// The name of the window the button's extra data names; empty, with an error, when it names none.
std::string WindowNamedBy(const engine::GameObject* button, const char* method) {
    // Each link of the chain falls back to null, so the one check below covers a missing button,
    // missing extra data and an unset object. Callers take an empty name as the signal to do
    // nothing.
    const UIExtraData* data = button != nullptr ? button->GetComponent<UIExtraData>() : nullptr;
    const engine::GameObject* window = data != nullptr ? data->Object.Get() : nullptr;
    if (window == nullptr) {
        engine::Log::Error("MenuState.{}: the button '{}' names no window in its UIExtraData", method,
                           button != nullptr ? button->name() : std::string("(none)"));
        return {};
    }
    return window->name();
}

}  // namespace

// The registered strings are separate from the C++ names, so renaming a member does not rename its
// key. isLevelCleared and lastlayout stay out of the table, as OnEnter sets them on every visit.
void MenuState::Fields(engine::FieldTable<MenuState>& t) {
    BaseFields(t);
    t.Add("DefaultLayout", &MenuState::DefaultLayout);
    t.Add("CustomizeLayout", &MenuState::CustomizeLayout);
    t.Method("ButtonPlay", &MenuState::ButtonPlay);
    t.Method("ButtonMap", &MenuState::ButtonMap);
    t.Method("ButtonMarket", &MenuState::ButtonMarket);
    t.Method("ButtonExit", &MenuState::ButtonExit);
    t.Method("ButtonShowCredits", &MenuState::ButtonShowCredits);
    t.Method("ButtonExitCredits", &MenuState::ButtonExitCredits);
    t.Method("OnSwitchSkin", &MenuState::OnSwitchSkin);
}

void MenuState::OnEnter() {
    StateBase::OnEnter();
    // -1 equals neither layout 0 nor layout 1, so the first update with a player applies a layout
    // even when it is the same one as on the last visit.
    lastlayout = -1;
    isLevelCleared = false;
}

void MenuState::OnExit() {
    StateBase::OnExit();
    lastlayout = -1;
    // The flow update sets this flag again on every call, so it has to be dropped on leaving and
    // not earlier.
    if (LevelController* level = LevelController::Instance()) level->IsStaticTime = false;
}

void MenuState::OnLevelUpdate() {
    LevelController* level = LevelController::Instance();
    CharacterControl* player = level != nullptr ? level->Player.Get() : nullptr;
    // Without a player nothing below runs, and isLevelCleared stays false: the clearing waits for
    // the first update that has a player.
    if (player == nullptr) return;
    if (!isLevelCleared) {
        level->ClearScene();
        isLevelCleared = true;
    }
    level->levelState.FastforwardTime = 1.0f;
    // The choice is made anew on every update, so finishing character creation switches from
    // layout 1 to 0 on the next one. Comparing with lastlayout limits the visibility calls to real
    // changes.
    if (const int layout = LayoutFor(player->CharacterProfile.get()); layout != lastlayout) {
        ShowLayout(layout);
        lastlayout = layout;
    }
    // One repair per update: a player that is both dead and dirty is revived now, and is
    // initialised on a later update if the flag is still set then.
    if (player->IsDead()) {
        player->CommitDeath();
        player->Revive(false, true);
    } else if (player->Flags.IsDirty) {
        // Made fresh for the menu, not placed in a level: the spawn time stays as it was, or the first
        // seconds of the menu would count as a fight and the market would close as soon as it opened.
        const float spawned = player->Timings.spawnTime;
        player->Initialize();
        player->Timings.spawnTime = spawned;
    }
    player->UpdateManaged();
}

// The revisions are compared for equality, so changing the constant sends characters made under
// another revision back to customisation. With the constant at 1, a created character of revision
// 1 gives 0; one of revision 0 gives 1, and so does a null profile.
int MenuState::LayoutFor(const CharacterProfile* profile) const {
    if (!CustomizeLayout) return 0;
    const bool finished = profile != nullptr && profile->IsCharacterCreated &&
                          profile->CharacterCustomizationRevision == kCharacterCustomizationRevision;
    return finished ? 0 : 1;
}

// An unset holder is skipped silently, while a set one without a controller is logged. The caller
// records the layout either way, so that error comes once per layout change and not on every
// update. A value other than 0 or 1 would hide both layouts.
void MenuState::ShowLayout(int layout) {
    const auto show = [](const engine::Handle<engine::GameObject>& holder, bool visible) {
        if (UIElementController* controller =
                holder ? holder->GetComponent<UIElementController>() : nullptr) {
            controller->SetVisible(visible);
        } else if (holder) {
            engine::Log::Error("MenuState: the layout '{}' has no UIElementController", holder->name());
        }
    };
    show(DefaultLayout, layout == 0);
    show(CustomizeLayout, layout == 1);
}

void MenuState::OnBehaviorTreeUpdate(LevelController& level) {
    StateBase::OnBehaviorTreeUpdate(level);
    level.IsStaticTime = true;
    if (CharacterControl* player = level.Player.Get()) {
        engine::Transform& body = player->transform();
        // The pose is written again on every flow update, so movement since the last one does not
        // add up. OnReadyToStart clears the floating flag when play begins.
        body.SetPosition({0.0f, 50.0f, 0.0f});
        body.SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        player->Flags.IsFloating = true;
        if (engine::Animator* animator = player->Animator()) animator->SetBool("IsPlayer", true);
        // The weapon is brought out only from the idle state, so an animation that is already
        // running is not interrupted by the trigger.
        if (player->IsInIdleState()) {
            if (engine::Animator* animator = player->Animator()) animator->SetTrigger("SwitchWeapon");
            player->ShowWeapon();
            if (WeaponControl* weapon = player->Weapon.Get()) weapon->IsScopeActive = false;
        }
        // The camera is placed relative to the body, so this must follow the positioning above.
        // With Up as (0, 1, 0) and Forward as (0, 0, 1), it looks at (0, 51, 0) from (0, 51, -4),
        // and the half turn makes the player face it.
        if (engine::Camera* camera = level.MainCamera.Get()) {
            const engine::Vector3 at = body.position() + engine::Vector3::Up();
            camera->transform().SetPosition(at - 4.0f * engine::Vector3::Forward());
            camera->transform().LookAt(at);
            camera->fieldOfView = 60.0f;
        }
    }
    // Asked on each flow update, with or without a player; this state keeps no record of having
    // asked.
    if (GameManager* manager = GameManager::Instance()) manager->RequestReview();
}

// Test mode skips level generation: OnReadyToStart then puts the player at its start position.
void MenuState::ButtonPlay(engine::GameObject* button) {
    if (LevelController* level = PressInMenu(button))
        level->SetGameStatus(level->TestMode ? GameStatus::ReadyToStart : GameStatus::StartGenerator);
}

void MenuState::ButtonMap(engine::GameObject* button) {
    if (LevelController* level = PressInMenu(button)) level->SetGameStatus(GameStatus::Map);
}

void MenuState::ButtonMarket(engine::GameObject* button) {
    if (LevelController* level = PressInMenu(button)) level->SetGameStatus(GameStatus::Market);
}

// Checks the status with LevelInMenu and not PressInMenu, because the click must wait until a
// window is found: a button that names none logs an error and stays silent. The status remains
// Menu while the window is open.
void MenuState::ButtonShowCredits(engine::GameObject* button) {
    if (LevelInMenu() == nullptr) return;
    if (const std::string window = WindowNamedBy(button, "ButtonShowCredits"); !window.empty()) {
        ButtonFeedback::Click();
        platform::ModalWindow::OpenWindow(window);
    }
}

// Windows are addressed by object name, so this button's extra data has to lead to the same name
// as the button that opened the window.
void MenuState::ButtonExitCredits(engine::GameObject* button) {
    if (LevelInMenu() == nullptr) return;
    if (const std::string window = WindowNamedBy(button, "ButtonExitCredits"); !window.empty()) {
        ButtonFeedback::Click();
        platform::ModalWindow::CloseWindow(window);
    }
}

void MenuState::ButtonExit(engine::GameObject* button) {
    LevelController* level = PressInMenu(button);
    if (level == nullptr) return;
    // The save comes before the status change, since the flow action of Exit quits the
    // application. A missing manager is logged but does not keep the user from leaving.
    if (GameManager* manager = GameManager::Instance()) {
        manager->AutoSave(false);
    } else {
        engine::Log::Error("MenuState.ButtonExit: no GameManager; leaving without a save");
    }
    level->SetGameStatus(GameStatus::Exit);
}

// The tween plays before any check, whereas the click sounds only once a skin step has been made.
// The step is the IntData of the button, so one handler serves buttons of either direction.
void MenuState::OnSwitchSkin(engine::GameObject* button) {
    ButtonFeedback::Forward(button);
    const UIExtraData* data = button != nullptr ? button->GetComponent<UIExtraData>() : nullptr;
    if (data == nullptr) {
        engine::Log::Error("MenuState.OnSwitchSkin: the button '{}' holds no step in a UIExtraData",
                           button != nullptr ? button->name() : std::string("(none)"));
        return;
    }
    LevelController* level = LevelController::Instance();
    CharacterControl* player = level != nullptr ? level->Player.Get() : nullptr;
    if (player == nullptr || player->Skins.empty()) return;
    player->CycleSkin(data->IntData);
    ButtonFeedback::Click();
    // The index is read after CycleSkin, so it refers to the new skin. The empty check above is
    // needed for this element access.
    const TemplateBehavior* skin =
        player->Skins[static_cast<std::size_t>(player->GetCurrentSkinIndex())].Get();
    GameManager* manager = GameManager::Instance();
    // The profile keeps only the template's id. Without an active profile or a template the new
    // skin stays on the player and is not recorded.
    if (CharacterProfile* active = manager != nullptr ? manager->ActiveProfile() : nullptr;
        active != nullptr && skin != nullptr && skin->Template != nullptr)
        active->Equipment.SkinId = skin->Template->id;
}

}  // namespace game
