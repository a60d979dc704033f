#include "game/ui/HUDController.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/ITeamRosters.h"
#include "game/characters/TeamStatus.h"
#include "game/characters/WeaponControl.h"
#include "game/core/CharacterProfile.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Provider.h"
#include "game/core/UIExtraData.h"
#include "platform/widgets/ScaleTween.h"

namespace game {
namespace {

void PlayTween(engine::Button* button) {
    if (button == nullptr) return;
    if (auto* tween = button->gameObject().GetComponent<platform::ScaleTween>()) tween->Play();
}

void Show(const engine::Handle<engine::Button>& button, bool wanted) {
    engine::Button* control = button.Get();
    if (control != nullptr && control->gameObject().activeSelf() != wanted)
        control->gameObject().SetActive(wanted);
}

bool Shown(const engine::Handle<engine::Button>& button) {
    const engine::Button* control = button.Get();
    return control != nullptr && control->isActiveAndEnabled();
}

// A refused press (a hidden or disabled button) does nothing.
void Click(const engine::Handle<engine::Button>& button) {
    if (engine::Button* control = button.Get()) control->Press();
}

bool PadPressed(int button) {
    return engine::Input::GetKeyDown(engine::JoystickButtonKey(1, button));
}

}  // namespace

void HUDController::Fields(engine::FieldTable<HUDController>& t) {
    t.Add("fireButton", &HUDController::fireButton);
    t.Add("reloadButton", &HUDController::reloadButton);
    t.Add("throwButton", &HUDController::throwButton);
    t.Add("scopeButton", &HUDController::scopeButton);
    t.Add("sprintButton", &HUDController::sprintButton);
    t.Add("weaponSlotButton", &HUDController::weaponSlotButton);
    t.Add("switchWeaponButton", &HUDController::switchWeaponButton);
    t.Method("FireWeapon", &HUDController::FireWeapon);
    t.Method("FireWeaponUtil", &HUDController::FireWeaponUtil);
    t.Method("ButtonReload", &HUDController::ButtonReload);
    t.Method("ToggleScope", &HUDController::ToggleScope);
    t.Method("Sprint", &HUDController::Sprint);
    t.Method("OnSwitchWeapon",
             static_cast<void (HUDController::*)(engine::GameObject*)>(&HUDController::OnSwitchWeapon));
    t.Method("OnSwitchWeaponSlot", &HUDController::OnSwitchWeaponSlot);
}

void HUDController::Awake() {
    Provider<IHudInput>::Set(*this);
}

CharacterControl* HUDController::FindPlayer() {
    ITeamRosters* rosters = Provider<ITeamRosters>::Get();
    TeamStatus* team = rosters != nullptr ? rosters->FindTeam(0) : nullptr;
    if (team == nullptr) return nullptr;
    for (const auto& member : team->Characters) {
        CharacterControl* character = member.Get();
        if (character != nullptr && character->IsPlayer() && character->gameObject().activeInHierarchy())
            return character;
    }
    return nullptr;
}

void HUDController::LateUpdate() {
    const ILevelStatus* level = Provider<ILevelStatus>::Get();
    if (level == nullptr || !(level->IsPlaying() || level->IsWorldMap())) return;
    if (const CharacterControl* player = FindPlayer()) ShowButtons(*player);
}

void HUDController::ShowButtons(const CharacterControl& player) {
    const ILevelStatus* level = Provider<ILevelStatus>::Get();
    const bool permanentlyDead =
        player.CharacterProfile != nullptr && player.CharacterProfile->IsPermanentDeath;
    const bool inField = !level->IsWorldMap() && !permanentlyDead;
    Show(weaponSlotButton, inField);
    Show(switchWeaponButton, inField);

    const bool dead = player.IsDead();
    const bool busy = player.IsUsing() || player.IsLayingDown();
    const WeaponControl* weapon = player.Weapon.Get();
    const WeaponControl* throwable = player.Throwable().weapon.Get();
    const bool weaponAllowsThrow =
        weapon == nullptr || (!weapon->IsScopeActive && (weapon->ReloadByOne || !weapon->IsReloading()));
    Show(throwButton, !dead && !player.IsThrowing() && weaponAllowsThrow && throwable != nullptr &&
                          !throwable->IsOutOfAmmoPerAttack() && !throwable->IsReloading() && !busy);
    Show(sprintButton, !dead && player.CanSprint());
    Show(reloadButton, !dead && weapon != nullptr && (weapon->ReloadByOne || !weapon->IsReloading()) &&
                           !busy && weapon->CanReload() && weapon->HasAnyAmmo());
    Show(scopeButton, !dead && weapon != nullptr && weapon->HasScope && !busy && !weapon->IsReloading());
    Show(fireButton, weapon != nullptr);
}

bool HUDController::IsInputControlTaken() const {
    // On touch screens each finger is its own pointer: a thumb on a button leaves the other one moving.
    if (engine::Input::touchSupported()) return false;
    for (const auto* button : {&fireButton, &reloadButton, &throwButton, &scopeButton, &sprintButton,
                               &weaponSlotButton, &switchWeaponButton}) {
        const engine::Button* control = button->Get();
        if (control != nullptr && control->isPointerDown()) return true;
    }
    return false;
}

void HUDController::UpdateJoystick(CharacterControl& player) {
    using engine::Input;
    if (!player.IsPlayer()) return;
    if ((PadPressed(0) || PadPressed(17) || Input::GetButton("Fire1")) && !Input::GetMouseButton(0))
        Click(reloadButton);
    if ((PadPressed(1) || PadPressed(15) || Input::GetButton("Fire2")) && !Input::GetMouseButton(1))
        Click(throwButton);
    if (PadPressed(2) || PadPressed(18) || Input::GetButton("Fire3")) Click(fireButton);
    // A toggle: once per press, not every frame while held.
    if (PadPressed(3) || PadPressed(16) || Input::GetButtonDown("Jump")) Click(scopeButton);
    if (Input::GetKey(engine::KeyCode::LeftShift)) Click(sprintButton);
    if (Input::GetKeyDown("e")) Click(switchWeaponButton);
    if (Input::GetKeyDown("q") && Shown(switchWeaponButton)) OnSwitchWeapon(-1);
    if (Input::GetKeyDown("1")) Click(weaponSlotButton);
}

void HUDController::FireWeapon() {
    CharacterControl* player = FindPlayer();
    const WeaponControl* weapon = player != nullptr ? player->Weapon.Get() : nullptr;
    if (weapon != nullptr) player->Fields.ManualFireShots = weapon->ManualFireShots;
}

void HUDController::FireWeaponUtil() {
    CharacterControl* player = FindPlayer();
    if (player == nullptr) return;
    PlayTween(throwButton.Get());
    player->FireThrow();
}

void HUDController::ButtonReload() {
    CharacterControl* player = FindPlayer();
    WeaponControl* weapon = player != nullptr && !player->IsDead() ? player->Weapon.Get() : nullptr;
    if (weapon == nullptr) return;
    PlayTween(reloadButton.Get());
    if (weapon->NoAmmoManualReload && weapon->ReloadByOne) {
        if (engine::Animator* animator = player->Animator()) animator->SetBool("ReloadManual", true);
    } else {
        weapon->SetReloading(true);
    }
}

void HUDController::ToggleScope() {
    CharacterControl* player = FindPlayer();
    WeaponControl* weapon = player != nullptr ? player->Weapon.Get() : nullptr;
    if (weapon == nullptr) return;
    PlayTween(scopeButton.Get());
    if (weapon->HasManualAim())
        weapon->IsManualAim = !weapon->IsManualAim;
    else
        weapon->IsScopeActive = !weapon->IsScopeActive;
}

void HUDController::Sprint() {
    if (CharacterControl* player = FindPlayer()) player->Sprint();
}

void HUDController::OnSwitchWeapon(engine::GameObject* button) {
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
    CharacterControl* player = FindPlayer();
    if (player == nullptr || player->Weapons.empty()) return;
    const int count = static_cast<int>(player->Weapons.size());
    player->Fields.Weapon = std::clamp((step + player->Fields.Weapon) % count, 0, count - 1);
}

void HUDController::OnSwitchWeaponSlot() {
    CharacterControl* player = FindPlayer();
    if (player == nullptr || engine::Time::time() < player->Timings.weaponSwitchTime + kSlotSwitchGuard)
        return;
    switch (player->CurrentWeaponSlot()) {
        case EquipmentSlot::None:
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

}  // namespace game
