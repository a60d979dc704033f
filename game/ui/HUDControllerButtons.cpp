// The display's buttons beyond the weapon actions: healing, the camera, the options, the interaction in
// reach and leaving the area.
#include "engine/core/Log.h"
#include "engine/core/RoutineWait.h"
#include "engine/ui/Image.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/LevelPlayer.h"
#include "game/core/CharacterProfile.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Item.h"
#include "game/core/Provider.h"
#include "game/effects/ParticleFXSystem.h"
#include "game/ui/HUDController.h"
#include "game/ui/HudControls.h"
#include "game/ui/IHudLevel.h"
#include "game/ui/IModalWindow.h"
#include "game/ui/UIElementController.h"
#include "game/world/camera/ThirdPersonCamera.h"
#include "game/world/camera/ThirdPersonCameraBump.h"

namespace game {
namespace {

// The two interface sounds the buttons here ask for; PlaySound maps them to the effects system's
// clips.
enum class UiSound { Click, Dialog };

// Without an effects system or its sound set the request is dropped quietly, so callers need no
// check of their own.
void PlaySound(UiSound sound) {
    ParticleFXSystem* effects = ParticleFXSystem::Instance();
    if (effects == nullptr || effects->Sounds == nullptr) return;
    effects->PlayUI(sound == UiSound::Dialog ? effects->Sounds->Dialog : effects->Sounds->ButtonClickAudio);
}

}  // namespace

// Requests the use of the player's healing item instead of changing health here. The tween plays
// before the item is looked up, so the button answers a press even when there is nothing to heal
// with.
void HUDController::ButtonHeal() {
    CharacterControl* player = FindLevelPlayer();
    if (player == nullptr) return;
    HudControls::PlayTween(healButton.Get());
    const InventoryItemRef healing = player->HealingItem();
    if (healing == nullptr) return;
    // An inventory entry may come without its item; the log line then falls back on the entry's
    // id.
    const std::shared_ptr<Item> item = healing->Item();
    engine::Log::Info("'{}' uses {}", player->gameObject().name(),
                      item != nullptr ? item->DisplayName : healing->Id);
    // The item's use is the use handler's, which listens to the character's item-use requests.
    player->ItemUse.Raise(healing, false);
}

// Steps to the next camera configuration and keeps the choice in the player's profile. All checks
// come before the first change, so a refused press leaves both the setting and the camera as they
// were.
void HUDController::ToggleCamera() {
    CharacterControl* player = FindLevelPlayer();
    ThirdPersonCamera* camera = ThirdPersonCamera::Instance();
    if (player == nullptr || player->CharacterProfile == nullptr || camera == nullptr) {
        engine::Log::Error("HUDController.ToggleCamera: {}", camera == nullptr
                                                                 ? "the level has no third-person camera"
                                                                 : "no player with a profile");
        return;
    }
    // The collection's size is the divisor of the step below, so an empty one has to stop here.
    if (camera->CameraConfigCollection.empty()) {
        engine::Log::Error("HUDController.ToggleCamera: the camera '{}' has no configurations to choose from",
                           camera->gameObject().name());
        return;
    }
    HudControls::PlayTween(cameraViewButton.Get());
    camera->ConfigOverride.reset();
    int& setting = player->CharacterProfile->CameraSetting;
    // Wraps after the last configuration: with three of them, setting 1 becomes 2 and setting 2
    // becomes 0. The reference writes straight into the profile.
    setting = (setting + 1) % static_cast<int>(camera->CameraConfigCollection.size());
    camera->ChangeConfig(setting);
    if (game::ThirdPersonCameraBump* bump = camera->ThirdPersonCameraBump.Get()) bump->CameraBump(true);
}

// Flips the profile's flag first and tints afterwards, because UpdateCameraAutoFollowState reads
// the flag back from the profile.
void HUDController::ToggleCameraAutoFollow() {
    CharacterControl* player = FindLevelPlayer();
    if (player == nullptr || player->CharacterProfile == nullptr) return;
    HudControls::PlayTween(cameraAutoButton.Get());
    bool& follow = player->CharacterProfile->CameraAutoFollow;
    follow = !follow;
    // Only switching on clears the look rotation; switching off keeps whatever it holds.
    if (follow) player->Fields.lookRotation = engine::Vector3::Zero();
    UpdateCameraAutoFollowState();
}

// Full brightness means auto-follow is on, half brightness that it is off. A missing player or
// profile counts as off. Alpha stays at 1, so the button darkens without turning transparent.
void HUDController::UpdateCameraAutoFollowState() {
    const CharacterControl* player = FindLevelPlayer();
    const bool follow = player != nullptr && player->CharacterProfile != nullptr &&
                        player->CharacterProfile->CameraAutoFollow;
    const float shade = follow ? 1.0f : 0.5f;
    HudControls::Tint(cameraAutoButton, engine::Color{shade, shade, shade, 1.0f});
}

void HUDController::ButtonOptions() {
    PlaySound(UiSound::Click);
    UIElementController* screen = optionsScreen.Get();
    if (screen == nullptr) {
        engine::Log::Error("HUDController '{}': the options button has no options screen to show",
                           gameObject().name());
        return;
    }
    screen->SetVisible(true);
}

void HUDController::ButtonGameStatusTrigger() {
    CharacterControl* player = FindLevelPlayer();
    const engine::Component* trigger = player != nullptr ? player->Fields.GameStatusTrigger.Get() : nullptr;
    // A trigger is only ever found through a player, so past this test both pointers are set.
    if (trigger == nullptr) return;
    // Triggers carry no interaction of their own yet: say so rather than pretend one ran.
    engine::Log::Warning("HUDController: '{}' in reach of '{}' offers no interaction",
                         player->gameObject().name(), trigger->gameObject().name());
    HudControls::Show(buttonGameStatusTrigger, false);
}

// Leaves at once through LeaveArea when out of combat; in combat the player is asked first, and
// that path neither sets nor tests IsExiting.
void HUDController::ButtonExit() {
    CharacterControl* player = FindLevelPlayer();
    IHudLevel* level = Provider<IHudLevel>::Get();
    if (player == nullptr || level == nullptr) {
        engine::Log::Error("HUDController.ButtonExit: {}",
                           player == nullptr ? "no player" : "no level to leave");
        return;
    }
    if (player->IsInCombat()) {
        AskToLeaveInCombat(*player);
        return;
    }
    // A second press while LeaveArea is still waiting must not start a second routine, which would
    // leave the level twice.
    if (IsExiting) return;
    IsExiting = true;
    StartRoutine(LeaveArea());
}

// Fills the shared window and returns at once; the answer arrives later through the listeners.
// Cancel only closes the window, confirm kills the player and leaves.
void HUDController::AskToLeaveInCombat(CharacterControl& player) {
    IModalWindow* window = ModalDialog.Get();
    if (window == nullptr) {
        engine::Log::Error("HUDController '{}': no window to ask whether to leave in combat; '{}' stays",
                           gameObject().name(), player.gameObject().name());
        return;
    }
    window->SetTitle("Combat");
    window->SetDescription(
        "You are in combat. If you leave now your character will die and respawn at the nearest survival "
        "camp. "
        "Are you ready to die?");
    window->UpdateUI();
    // The window outlives a single question, so listeners from an earlier opening are removed
    // first; otherwise one click would run them again beside the new ones.
    window->onCancel().RemoveAllListeners();
    window->onCancel().AddListener([window] { window->Close(); });
    window->onConfirm().RemoveAllListeners();
    // A handle instead of the reference, since the character may be gone by the time the question
    // is answered.
    const engine::Handle<CharacterControl> leaving(&player);
    window->onConfirm().AddListener([window, leaving] {
        window->Close();
        // The window does not pause: the player may have been killed while it stood open.
        if (CharacterControl* dying = leaving.Get(); dying != nullptr && !dying->IsDead()) dying->Death();
        // Looked up at the click, not at the opening, as the level may have changed meanwhile.
        // Death comes first because leaving saves.
        if (IHudLevel* level = Provider<IHudLevel>::Get()) level->ButtonRestartLevel();
    });
    window->Open();
    PlaySound(UiSound::Dialog);
}

// Cancels the player's timed use at the end of each frame until it has really stopped, then
// leaves. It stops waiting as well when the player or the status disappears or play ends, so it
// cannot hang on a use that nobody finishes.
engine::Routine HUDController::LeaveArea() {
    while (true) {
        CharacterControl* player = FindLevelPlayer();
        const ILevelStatus* status = Provider<ILevelStatus>::Get();
        if (player == nullptr || !player->IsUsing() || status == nullptr || !status->IsPlaying()) break;
        player->ClearUse();
        co_await engine::EndOfFrame{};
    }
    if (IHudLevel* level = Provider<IHudLevel>::Get())
        level->ButtonRestartLevel();
    else
        engine::Log::Error("HUDController: the level went away before the player could leave it");
    IsExiting = false;
}

// Frees the exit button for the next time the display is enabled, even if LeaveArea did not reach
// its last line.
void HUDController::OnDisable() {
    IsExiting = false;
}

}  // namespace game
