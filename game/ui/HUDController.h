#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/IHudInput.h"
#include "game/core/ActiveComponentSingleton.h"
#include "game/core/EquipmentSlot.h"
#include "game/core/InventoryItem.h"
#include "game/core/ItemClass.h"
#include "game/ui/IModalWindow.h"
#include "game/ui/UIElementController.h"

namespace platform {
class NotificationStack;
class ProgressBar;
}  // namespace platform

namespace game {

class CharacterControl;
class WeaponControl;

// The in-play display: health, clock and ammunition labels, the action buttons, the screen and pause
// controls and the stacked item notices. It holds almost no state of its own: late in every frame it
// polls the player, the level and the player's profile and shows, hides and relabels its controls,
// touching a control only when its wanted state differs from its present one. The scene's buttons call
// its handlers; the keyboard and gamepad click the shown buttons through UpdateJoystick. Offers IHudInput
// while it exists.
class HUDController final : public ActiveComponentSingleton<HUDController>, public IHudInput {
public:
    static constexpr float kSlotSwitchGuard = 0.5f;  // s after a weapon switch in which a slot change waits
    static constexpr float kLootGuard = 0.5f;        // s of game time between two loot presses

    // Authored: labels and groups.
    engine::Handle<engine::Text> HP, Clock, Ammo;
    engine::Handle<engine::GameObject> playerHud;     // the in-play controls
    engine::Handle<engine::GameObject> statsHud;      // the status labels
    engine::Handle<engine::GameObject> actionLayout;  // the weapon action buttons
    engine::Handle<engine::GameObject> pauseMenu;
    // Authored: buttons.
    engine::Handle<engine::Button> fireButton, reloadButton, throwButton, scopeButton, sprintButton,
        weaponSlotButton, autoFireButton, healButton, lootButton, inventoryButton, craftingButton, menuButton,
        mapButton, cameraViewButton, cameraAutoButton, inputBlockButton;
    engine::Handle<engine::Button> switchWeaponButton;       // its UIExtraData IntData is the step
    engine::Handle<engine::Button> buttonGameStatusTrigger;  // the interaction of the trigger in reach
    engine::Handle<UIElementController> optionsScreen;       // shown by the options button
    engine::Handle<IModalWindow> ModalDialog;                // asks before leaving in combat
    // Authored: widgets.
    engine::Handle<platform::NotificationStack> Notifications;  // item notices and the victory offers
    engine::Handle<platform::ProgressBar> UseProgressBar;       // progress of a timed use
    engine::Color ColorDefault = engine::Color::White();
    engine::Color ColorSemiTransparent{1.0f, 1.0f, 1.0f, 0.5f};  // a switched-off toggle
    engine::Color ColorDisabled{1.0f, 1.0f, 1.0f, 0.0f};         // far end of the out-of-ammunition blink

    // Run-time.
    engine::Handle<CharacterControl> Player;  // the player of the last refresh
    float lastHealth = -1.0f;                 // percentage last written; -1 before the first and after "DEAD"
    int lastAmmo = 0;
    int lastMaxAmmo = 0;
    engine::Handle<WeaponControl> lastWeaponItem;
    EquipmentSlot currentSlot = EquipmentSlot::None;
    int lastThrowable = 0;  // instance id of the thrown weapon on the throw button
    int lastAutoFire = -1;  // -1 until the first refresh tints the auto-fire button
    bool AllowUseInventory = false;
    bool IsInventoryOpen = false;
    bool IsCraftingOpen = false;
    bool IsExitAvailable = false;
    bool IsExiting = false;                                  // a leave request is running
    engine::Handle<engine::Component> lastButtonGameStatus;  // the trigger the interaction button shows
    int LastPlayerInstance = 0;                              // the player the notices listen to
    std::int64_t ChangePerFrameFrame = 0;
    float lootButtonDelay = 0.0f;
    // Display names of the item classes, for the notices' descriptions.
    std::map<ItemClass, std::string> ItemClassDescription;

    HUDController();

    static void Fields(engine::FieldTable<HUDController>& t);

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A screen is open, or (with a mouse) a button of the display is held down.
    bool IsInputControlTaken() const override;
    void UpdateJoystick(CharacterControl& player) override;

    // Handlers of the scene's buttons; each does nothing without a player.
    void FireWeapon();
    void FireWeaponUtil();
    void ButtonReload();
    void ToggleScope();
    void ToggleAutoFire();
    void Sprint();
    // Asks the player's use handler to use the first-aid entry.
    void ButtonHeal();
    void OnLoot();
    // The step of the button's UIExtraData.
    void OnSwitchWeapon(engine::GameObject* button);
    // The player's own weapon `step` places on (CharacterControl::StepOwnWeapon).
    void OnSwitchWeapon(int step);
    // Between the main and the secondary weapon.
    void OnSwitchWeaponSlot();
    void ToggleDisableCharcterControls();
    void ToggleInventory(engine::GameObject* button);
    void ToggleCrafting(engine::GameObject* button);
    // On the world map back to the menu; elsewhere the pause.
    void ButtonPauseToogle();
    // The map button reads full when the player may leave, half-faded otherwise.
    void UpdateMapButtonState();
    // The next of the camera's configurations, kept in the player's profile.
    void ToggleCamera();
    void ToggleCameraAutoFollow();
    // The auto-follow button reads full while the camera follows by itself, half-faded otherwise.
    void UpdateCameraAutoFollowState();
    void ButtonOptions();
    // The interaction of the trigger the player stands in.
    void ButtonGameStatusTrigger();
    // Back to the world map: at once out of combat (a running use is ended first), after a confirmation that
    // the character dies in combat.
    void ButtonExit();

    // Item notices of the player's inventory: an add or update shows "+count name"; a refused full stack
    // shows "Full name". A burst in one frame sounds once.
    void OnChange(const InventoryItemRef& entry, CharacterInventoryManager::InventoryChangeEvent change,
                  int count);
    void InventoryFull(const InventoryItemRef& entry);

private:
    void Refresh(CharacterControl& player);
    void ShowButtons(const CharacterControl& player, bool inField);
    void ShowUseProgress(const CharacterControl& player, bool onMap);
    void ShowStatusLabel(bool paused);
    void ShowHealth(const CharacterControl& player, bool permanentlyDead);
    void ShowAmmunition(const CharacterControl& player);
    void TintAutoFire(const CharacterControl& player);
    void ShowInteraction(const CharacterControl& player, bool playing);
    // The background blur behind the pause and the open screens.
    void UpdateBlur(bool wanted);
    void AskToLeaveInCombat(CharacterControl& player);
    engine::Routine LeaveArea();
    // Binds the notices to a new player's inventory.
    void UpdatePlayer(CharacterControl& player);
    void Notice(std::string title, const InventoryItem& entry, bool withIcon);
    engine::Routine HideStatusLabel(engine::Handle<engine::GameObject> label);

    engine::Handle<CharacterInventoryManager> m_boundInventory;
    engine::EventToken m_changeToken{};
    engine::EventToken m_fullToken{};
};

}  // namespace game
