/*
 * Turns button presses, keys and pad input into changes on the level's player, and inventory
 * events into notices. Handlers look the player up afresh on each press and mostly set a flag or
 * call one method on the player or its weapon. UpdateJoystick goes through the same buttons by
 * clicking them, so keyboard, pad and pointer share one path. UpdatePlayer ties the notices to the
 * current player's inventory and must release the old inventory before it takes the new one,
 * because the two event tokens belong to the inventory they came from.
 */
#include "game/ui/HUDController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/LevelPlayer.h"
#include "game/characters/WeaponControl.h"
#include "game/core/CharacterProfile.h"
#include "game/core/Extensions.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Item.h"
#include "game/core/Provider.h"
#include "game/core/UIExtraData.h"
#include "game/effects/ParticleFXSystem.h"
#include "game/ui/HudControls.h"
#include "game/ui/IHudLevel.h"
#include "platform/widgets/NotificationStack.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/ScaleTween.h"

namespace game {
namespace {

// Reads the first joystick and is true on the press itself, not while the button is held.
bool PadPressed(int button) {
    return engine::Input::GetKeyDown(engine::JoystickButtonKey(1, button));
}

}  // namespace

HUDController::HUDController() {
    // Filled once so that Notice can look up a class name by key; emplace keeps the first name if
    // a class is listed twice.
    for (auto& [itemClass, name] : Extensions::GetEnumDescription<ItemClass>())
        ItemClassDescription.emplace(itemClass, std::move(name));
}

void HUDController::Fields(engine::FieldTable<HUDController>& t) {
    t.Add("HP", &HUDController::HP);
    t.Add("Clock", &HUDController::Clock);
    t.Add("Ammo", &HUDController::Ammo);
    t.Add("playerHud", &HUDController::playerHud);
    t.Add("statsHud", &HUDController::statsHud);
    t.Add("actionLayout", &HUDController::actionLayout);
    t.Add("pauseMenu", &HUDController::pauseMenu);
    t.Add("fireButton", &HUDController::fireButton);
    t.Add("reloadButton", &HUDController::reloadButton);
    t.Add("throwButton", &HUDController::throwButton);
    t.Add("scopeButton", &HUDController::scopeButton);
    t.Add("sprintButton", &HUDController::sprintButton);
    t.Add("weaponSlotButton", &HUDController::weaponSlotButton);
    t.Add("switchWeaponButton", &HUDController::switchWeaponButton);
    t.Add("autoFireButton", &HUDController::autoFireButton);
    t.Add("healButton", &HUDController::healButton);
    t.Add("lootButton", &HUDController::lootButton);
    t.Add("inventoryButton", &HUDController::inventoryButton);
    t.Add("craftingButton", &HUDController::craftingButton);
    t.Add("menuButton", &HUDController::menuButton);
    t.Add("mapButton", &HUDController::mapButton);
    t.Add("cameraViewButton", &HUDController::cameraViewButton);
    t.Add("cameraAutoButton", &HUDController::cameraAutoButton);
    t.Add("inputBlockButton", &HUDController::inputBlockButton);
    t.Add("buttonGameStatusTrigger", &HUDController::buttonGameStatusTrigger);
    t.Add("optionsScreen", &HUDController::optionsScreen);
    t.Add("ModalDialog", &HUDController::ModalDialog);
    t.Add("Notifications", &HUDController::Notifications);
    t.Add("UseProgressBar", &HUDController::UseProgressBar);
    t.Add("ColorDefault", &HUDController::ColorDefault);
    t.Add("ColorSemiTransparent", &HUDController::ColorSemiTransparent);
    t.Add("ColorDisabled", &HUDController::ColorDisabled);
    t.Method("FireWeapon", &HUDController::FireWeapon);
    t.Method("FireWeaponUtil", &HUDController::FireWeaponUtil);
    t.Method("ButtonReload", &HUDController::ButtonReload);
    t.Method("ToggleScope", &HUDController::ToggleScope);
    t.Method("ToggleAutoFire", &HUDController::ToggleAutoFire);
    t.Method("Sprint", &HUDController::Sprint);
    // OnSwitchWeapon has two overloads, so its bare address would be ambiguous; the cast picks the
    // one that takes the pressed button.
    t.Method("OnLoot", &HUDController::OnLoot);
    t.Method("OnSwitchWeapon",
             static_cast<void (HUDController::*)(engine::GameObject*)>(&HUDController::OnSwitchWeapon));
    t.Method("OnSwitchWeaponSlot", &HUDController::OnSwitchWeaponSlot);
    t.Method("ToggleDisableCharcterControls", &HUDController::ToggleDisableCharcterControls);
    t.Method("ToggleInventory", &HUDController::ToggleInventory);
    t.Method("ToggleCrafting", &HUDController::ToggleCrafting);
    t.Method("ButtonPauseToogle", &HUDController::ButtonPauseToogle);
    t.Method("ButtonHeal", &HUDController::ButtonHeal);
    t.Method("ToggleCamera", &HUDController::ToggleCamera);
    t.Method("ToggleCameraAutoFollow", &HUDController::ToggleCameraAutoFollow);
    t.Method("ButtonOptions", &HUDController::ButtonOptions);
    t.Method("ButtonGameStatusTrigger", &HUDController::ButtonGameStatusTrigger);
    t.Method("ButtonExit", &HUDController::ButtonExit);
}

void HUDController::Awake() {
    Provider<IHudInput>::Set(*this);
    instance = this;
    // These two buttons start hidden, whatever state the scene was saved in.
    HudControls::Show(inputBlockButton, false);
    HudControls::Show(throwButton, false);
}

void HUDController::OnDestroy() {
    // The handle yields null if the inventory was destroyed first; there is then nothing left to
    // unsubscribe from.
    if (CharacterInventoryManager* inventory = m_boundInventory.Get()) {
        inventory->Change.Unsubscribe(m_changeToken);
        inventory->ItemStackFull.Unsubscribe(m_fullToken);
    }
}

bool HUDController::IsInputControlTaken() const {
    // Checked before the touch test, so an open screen takes the input on touch devices too.
    if (IsInventoryOpen || IsCraftingOpen) return true;
    // On touch screens each finger is its own pointer: a thumb on a button leaves the other one moving.
    if (engine::Input::touchSupported()) return false;
    // With a mouse, pressing one of these buttons would otherwise also count as input to the game.
    // Buttons outside this list, such as healButton, do not take the input.
    for (const auto* button : {&fireButton, &reloadButton, &throwButton, &scopeButton, &sprintButton,
                               &weaponSlotButton, &switchWeaponButton}) {
        const engine::Button* control = button->Get();
        if (control != nullptr && control->isPointerDown()) return true;
    }
    return false;
}

void HUDController::UpdateJoystick(CharacterControl& player) {
    using engine::Input;
    // Other characters may be passed in; they must not press the player's buttons.
    if (!player.IsPlayer()) return;
    // The mouse test keeps a left click from also clicking reload when Fire1 is bound to the
    // mouse. It holds back the pad buttons as well while the mouse button is down.
    if ((PadPressed(0) || PadPressed(17) || Input::GetButton("Fire1")) && !Input::GetMouseButton(0))
        HudControls::Click(reloadButton);
    if ((PadPressed(1) || PadPressed(15) || Input::GetButton("Fire2")) && !Input::GetMouseButton(1))
        HudControls::Click(throwButton);
    // GetButton stays true while held, so Fire3 clicks again every frame, whereas the pad buttons
    // click once per press.
    if (PadPressed(2) || PadPressed(18) || Input::GetButton("Fire3")) HudControls::Click(fireButton);
    // A toggle: once per press, not every frame while held.
    if (PadPressed(3) || PadPressed(16) || Input::GetButtonDown("Jump")) HudControls::Click(scopeButton);
    if (Input::GetButton("Sprint")) HudControls::Click(sprintButton);
    if (Input::GetButtonDown("Next Weapon")) HudControls::Click(switchWeaponButton);
    // Stepping back has no button of its own, so the handler is called directly with -1. The Shown
    // test ties it to the same condition as stepping forward.
    if (Input::GetButtonDown("Previous Weapon") && HudControls::Shown(switchWeaponButton)) OnSwitchWeapon(-1);
    if (Input::GetButtonDown("Weapon Slot")) HudControls::Click(weaponSlotButton);
    // One key serves two buttons: the trigger's interaction comes first while it is shown, and
    // looting gets the key otherwise.
    if (Input::GetButtonDown("Use"))
        HudControls::Click(HudControls::Shown(buttonGameStatusTrigger) ? buttonGameStatusTrigger
                                                                       : lootButton);
    if (Input::GetButtonDown("Heal")) HudControls::Click(healButton);
    if (Input::GetButtonDown("Camera")) HudControls::Click(cameraViewButton);
    if (Input::GetButtonDown("Leave")) HudControls::Click(mapButton);
}

void HUDController::FireWeapon() {
    CharacterControl* player = FindLevelPlayer();
    const WeaponControl* weapon = player != nullptr ? player->Weapon.Get() : nullptr;
    // Sets the number of shots to fire and does not fire here. It assigns rather than adds: with a
    // weapon value of 3, a second press puts the count back to 3 instead of raising it to 6.
    if (weapon != nullptr) player->Fields.ManualFireShots = weapon->ManualFireShots;
}

void HUDController::FireWeaponUtil() {
    CharacterControl* player = FindLevelPlayer();
    if (player == nullptr) return;
    HudControls::PlayTween(throwButton.Get());
    player->FireThrow();
}

void HUDController::ButtonReload() {
    CharacterControl* player = FindLevelPlayer();
    WeaponControl* weapon = player != nullptr && !player->IsDead() ? player->Weapon.Get() : nullptr;
    if (weapon == nullptr) return;
    HudControls::PlayTween(reloadButton.Get());
    // A weapon that needs both conditions is reloaded through the animator's ReloadManual
    // parameter, and its reloading state is not set here. Any other weapon is switched to
    // reloading directly. A player without an animator still gets the button tween, but no reload
    // starts.
    if (weapon->NoAmmoManualReload && weapon->ReloadByOne) {
        if (engine::Animator* animator = player->Animator()) animator->SetBool("ReloadManual", true);
    } else {
        weapon->SetReloading(true);
    }
}

void HUDController::ToggleScope() {
    CharacterControl* player = FindLevelPlayer();
    WeaponControl* weapon = player != nullptr ? player->Weapon.Get() : nullptr;
    if (weapon == nullptr) return;
    HudControls::PlayTween(scopeButton.Get());
    // The weapon decides which of the two flags the button flips; the other one keeps its value.
    if (weapon->HasManualAim())
        weapon->IsManualAim = !weapon->IsManualAim;
    else
        weapon->IsScopeActive = !weapon->IsScopeActive;
}

void HUDController::ToggleAutoFire() {
    CharacterControl* player = FindLevelPlayer();
    // The setting lives in the character's profile, so without a profile there is nothing to
    // switch and the button does not animate.
    if (player == nullptr || player->CharacterProfile == nullptr) return;
    HudControls::PlayTween(autoFireButton.Get());
    player->CharacterProfile->AutoFire = !player->CharacterProfile->AutoFire;
}

void HUDController::Sprint() {
    if (CharacterControl* player = FindLevelPlayer()) player->Sprint();
}

void HUDController::OnLoot() {
    CharacterControl* player = FindLevelPlayer();
    const float now = engine::Time::time();
    // A press at 10.0 s sets lootButtonDelay to 10.5: one at 10.4 is ignored, one at 10.5 is
    // taken. Refused presses do not extend the wait, and a player busy with a use cannot loot.
    if (player == nullptr || now < lootButtonDelay || player->IsUsing()) return;
    HudControls::PlayTween(lootButton.Get());
    // Only raises the event flag; the looting itself is not done here.
    player->Flags.LootEvent = true;
    lootButtonDelay = now + kLootGuard;
}

void HUDController::OnSwitchWeapon(engine::GameObject* button) {
    // The step comes from the button's own data, so a button without UIExtraData is reported and
    // switches nothing, rather than falling back to a default step.
    const UIExtraData* data = button != nullptr ? button->GetComponent<UIExtraData>() : nullptr;
    if (data == nullptr) {
        engine::Log::Error("HUDController.OnSwitchWeapon: the button '{}' has no UIExtraData with the step",
                           button != nullptr ? button->name() : std::string("(none)"));
        return;
    }
    if (auto* tween = button->GetComponent<platform::ScaleTween>()) tween->Play();
    OnSwitchWeapon(data->IntData);
}

void HUDController::OnSwitchWeapon(int step) {
    if (CharacterControl* player = FindLevelPlayer()) player->StepOwnWeapon(step);
}

void HUDController::OnSwitchWeaponSlot() {
    CharacterControl* player = FindLevelPlayer();
    // Compares with the player's last weapon switch, not the last press of this button: after a
    // switch at 20.0 s, presses before 20.5 s are dropped, not queued.
    if (player == nullptr || engine::Time::time() < player->Timings.weaponSwitchTime + kSlotSwitchGuard)
        return;
    switch (player->CurrentWeaponSlot()) {
        case EquipmentSlot::None:
        // An empty choice is treated like the secondary weapon, so the first press from None
        // selects the main weapon. Slots other than these three are left alone.
        case EquipmentSlot::Secondary_Weapon:
            player->SetCurrentWeaponSlot(EquipmentSlot::Main_Weapon);
            break;
        case EquipmentSlot::Main_Weapon:
            player->SetCurrentWeaponSlot(EquipmentSlot::Secondary_Weapon);
            break;
        default:
            break;
    }
}

void HUDController::ToggleDisableCharcterControls() {
    CharacterControl* player = FindLevelPlayer();
    if (player == nullptr) return;
    HudControls::PlayTween(inputBlockButton.Get());
    // The flag sits on the player, so a new player character starts with its own value.
    player->Flags.IsInputDisabled = !player->Flags.IsInputDisabled;
}

void HUDController::ToggleInventory(engine::GameObject* button) {
    if (button != nullptr) HudControls::PlayTween(*button);
    // Needs no player. The inventory and crafting flags are independent: opening one does not
    // close the other, and IsInputControlTaken reports true while either is set.
    IsInventoryOpen = !IsInventoryOpen;
}

void HUDController::ToggleCrafting(engine::GameObject* button) {
    if (button != nullptr) HudControls::PlayTween(*button);
    IsCraftingOpen = !IsCraftingOpen;
}

void HUDController::ButtonPauseToogle() {
    ILevelStatus* status = Provider<ILevelStatus>::Get();
    IHudLevel* level = Provider<IHudLevel>::Get();
    // Both are needed: the state is read from ILevelStatus but changed through IHudLevel.
    if (status == nullptr || level == nullptr) {
        engine::Log::Error("HUDController.ButtonPauseToogle: no level to pause");
        return;
    }
    if (status->IsWorldMap())
        level->SetGameStatus(GameStatus::Menu);
    else
        level->SetIsPaused(!status->IsPaused());
}

void HUDController::UpdateMapButtonState() {
    // Darkens the button's colour and leaves its alpha at 1, so it looks dimmed rather than
    // see-through.
    const float shade = IsExitAvailable ? 1.0f : 0.5f;
    HudControls::Tint(mapButton, engine::Color{shade, shade, shade, 1.0f});
}

void HUDController::UpdatePlayer(CharacterControl& player) {
    // Makes repeated calls with the same player cheap and prevents a second subscription, which
    // would show each notice twice.
    if (player.InstanceID == LastPlayerInstance) return;
    if (CharacterInventoryManager* old = m_boundInventory.Get()) {
        old->Change.Unsubscribe(m_changeToken);
        old->ItemStackFull.Unsubscribe(m_fullToken);
    }
    // Cleared before the new inventory is looked up, so that a player without one leaves no old
    // handle behind for OnDestroy or the next change of player to unsubscribe from.
    m_boundInventory.Reset();
    if (CharacterInventoryManager* inventory = player.Inventory.Get()) {
        // The callbacks capture a handle instead of this: if the display is gone when an event
        // arrives, Get returns null and the event is ignored.
        const engine::Handle<HUDController> self(this);
        m_changeToken = inventory->Change.Subscribe(
            *this, [self](InventoryItemRef entry, CharacterInventoryManager::InventoryChangeEvent change,
                          int count) {
                if (HUDController* hud = self.Get()) hud->OnChange(entry, change, count);
            });
        m_fullToken = inventory->ItemStackFull.Subscribe(*this, [self](InventoryItemRef entry) {
            if (HUDController* hud = self.Get()) hud->InventoryFull(entry);
        });
        m_boundInventory = inventory;
    }
    LastPlayerInstance = player.InstanceID;
    // The new player may have another auto-follow setting, so the button is brought up to date at
    // once.
    UpdateCameraAutoFollowState();
}

void HUDController::OnChange(const InventoryItemRef& entry,
                             CharacterInventoryManager::InventoryChangeEvent change, int count) {
    using Change = CharacterInventoryManager::InventoryChangeEvent;
    // An empty stack (the money stack made on demand) is no news.
    if (entry == nullptr || (change != Change::Add && change != Change::Update) || count <= 0) return;
    const std::shared_ptr<Item> item = entry->Item();
    // The markup colours just the count: 3 of an item named Bandage reads "+3 Bandage". An entry
    // without item data shows its Id instead.
    Notice("<color=#80FF00>+" + std::to_string(count) + "</color> " +
               (item != nullptr ? item->DisplayName : entry->Id),
           *entry, true);
}

void HUDController::InventoryFull(const InventoryItemRef& entry) {
    if (entry == nullptr) return;
    const std::shared_ptr<Item> item = entry->Item();
    // Passes no icon, which sets a refusal apart from a gain.
    Notice("<color=#80FF00>Full</color> " + (item != nullptr ? item->DisplayName : entry->Id), *entry, false);
}

void HUDController::Notice(std::string title, const InventoryItem& entry, bool withIcon) {
    platform::NotificationStack* stack = Notifications.Get();
    if (stack == nullptr) {
        engine::Log::Warning("HUDController '{}': no notification stack for '{}'", gameObject().name(),
                             title);
        return;
    }
    const std::shared_ptr<Item> item = entry.Item();
    std::string description;
    std::shared_ptr<const engine::Sprite> icon;
    // Without item data the notice still appears, with an empty description and no icon.
    if (item != nullptr) {
        if (const auto found = ItemClassDescription.find(item->ItemClass);
            found != ItemClassDescription.end())
            description = found->second;
        const CharacterControl* player = Player.Get();
        // An item may have a different icon for each gender; Male is the fallback while no player
        // is known.
        if (withIcon) icon = item->GetIcon(player != nullptr ? player->StaticFields.Gender : Gender::Male);
    }
    stack->Show(std::move(title), std::move(description), std::nullopt, nullptr, std::move(icon));
    const std::int64_t frame = engine::Time::FrameCount();
    // The notice is already on the stack by now, so this return skips the sound alone: five items
    // gained in one frame give five notices and one sound.
    if (ChangePerFrameFrame == frame) return;
    ChangePerFrameFrame = frame;
    ParticleFXSystem* effects = ParticleFXSystem::Instance();
    if (effects != nullptr && effects->Sounds != nullptr)
        effects->PlayUI(effects->Sounds->HudNotificationNotice);
}

}  // namespace game
