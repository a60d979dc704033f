#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/characters/IHudInput.h"

namespace game {

class CharacterControl;

// The in-play display's action buttons: fire, throw, reload, scope, sprint and the weapon switches. Late
// in every frame it shows the buttons that can act on the player now; the scene's buttons call its
// handlers, and the keyboard and gamepad click the shown buttons through UpdateJoystick. Offers IHudInput
// while it exists.
class HUDController final : public engine::Behaviour, public IHudInput {
public:
    static constexpr float kSlotSwitchGuard = 0.5f;  // s after a weapon switch in which a slot change waits

    // Authored.
    engine::Handle<engine::Button> fireButton, reloadButton, throwButton, scopeButton, sprintButton,
        weaponSlotButton;
    engine::Handle<engine::Button> switchWeaponButton;  // its UIExtraData IntData is the step

    static void Fields(engine::FieldTable<HUDController>& t);

    void Awake() override;
    void LateUpdate() override;

    bool IsInputControlTaken() const override;
    void UpdateJoystick(CharacterControl& player) override;

    // Handlers of the scene's buttons; each does nothing without a player.
    void FireWeapon();
    void FireWeaponUtil();
    void ButtonReload();
    void ToggleScope();
    void Sprint();
    // The step of the button's UIExtraData.
    void OnSwitchWeapon(engine::GameObject* button);
    // The weapon `step` places on in the player's list, wrapping upward only: -1 at the first stays there.
    void OnSwitchWeapon(int step);
    // Between the main and the secondary weapon.
    void OnSwitchWeaponSlot();

private:
    // The team-0 player of the level in play; nullptr without one.
    static CharacterControl* FindPlayer();
    void ShowButtons(const CharacterControl& player);
};

}  // namespace game
