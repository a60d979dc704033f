#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/characters/SandboxLevel.h"
#include "game/core/Provider.h"
#include "game/core/UIExtraData.h"
#include "game/ui/HUDController.h"
#include "game/ui/IHudLevel.h"
#include "platform/widgets/NotificationStack.h"
#include "tests/game/characters/WeaponFixture.h"

namespace test {

using game::CharacterControl;
using game::EquipmentSlot;

// The level's side of the display: its result label, which shows once the round's result may be shown, and
// the pause and the leaving it is asked for.
class LevelSideStub final : public engine::Behaviour, public game::IHudLevel {
public:
    engine::Handle<engine::GameObject> label;
    bool visible = false;
    int pauses = 0;
    int restarts = 0;
    void Awake() override { game::Provider<game::IHudLevel>::Set(*this); }
    engine::GameObject* HudRoot() const override { return nullptr; }
    engine::GameObject* StatusLabelRoot() const override { return label.Get(); }
    engine::Button* ContinueButton() const override { return nullptr; }
    engine::Button* ReviveButton() const override { return nullptr; }
    bool IsGameStatusVisible() const override { return visible; }
    void SetIsPaused(bool) override { ++pauses; }
    void SetGameStatus(game::GameStatus) override {}
    void ButtonRestartLevel() override { ++restarts; }
};

// The display with its action buttons, each counting its clicks, and a scripted keyboard, mouse and
// gamepad. The inventory fixture's own character stands aside, so that the hero is the level's player.
class HUDControllerTest : public WeaponFixture {
protected:
    HUDControllerTest() {
        auto input = std::make_unique<engine::ScriptedInputSource>();
        source = input.get();
        engine::Input::Install();
        engine::Input::SetSource(std::move(input));
        character->gameObject().SetActive(false);
        hud = &world.Spawn<game::HUDController>("HUD");
        hud->fireButton = &AddButton("Fire", [this] { hud->FireWeapon(); });
        hud->reloadButton = &AddButton("Reload", [this] { hud->ButtonReload(); });
        hud->throwButton = &AddButton("Throw", [this] { hud->FireWeaponUtil(); });
        hud->scopeButton = &AddButton("Scope", [this] { hud->ToggleScope(); });
        hud->sprintButton = &AddButton("Sprint", [this] { hud->Sprint(); });
        hud->weaponSlotButton = &AddButton("Slot", [this] { hud->OnSwitchWeaponSlot(); });
        engine::Button& change = AddButton("Switch", [this] { hud->OnSwitchWeapon(switchObject); });
        switchObject = &change.gameObject();
        switchObject->AddComponent<game::UIExtraData>()->IntData = 1;
        hud->switchWeaponButton = &change;
        hud->HP = &world.Spawn<engine::Text>("HP");
        hud->Clock = &world.Spawn<engine::Text>("Clock");
        hud->Ammo = &world.Spawn<engine::Text>("Ammo");
        engine::GameObject& notices = world.Spawn("Notices");
        hud->Notifications =
            &platform::NotificationStack::Create(&notices.transform(), "Notifications", {0, 0}, {1, 1});
    }
    ~HUDControllerTest() override {
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    engine::Button& AddButton(const std::string& name, std::function<void()> handler) {
        engine::Button& button = world.Spawn<engine::Button>(name);
        button.onClick.AddListener([this, name, handler] {
            ++clicks[name];
            handler();
        });
        return button;
    }

    // fists 0, pistol 1, carbine 2, grenade 3; the carbine in the main slot with 10 of its 30 rounds,
    // the pistol in the second, and ammunition; the carbine in hand.
    CharacterControl& Hero() {
        CharacterControl& hero = Armed<CountingWeapon>("Hero", 0, false, {fists, pistol, carbine, grenade});
        Give(hero, carbine, 1, 10);
        Give(hero, pistol, 1, 6);
        Give(hero, ammo, 40);
        hero.Fields.Weapon = 2;
        Frame();
        Wait(0.3f);
        return hero;
    }
    // The sandbox level of the character fixture (the weapon fixture's `level` is the character level).
    game::SandboxLevel& Sandbox() { return *CharacterFixture::level; }
    static CountingWeapon& At(CharacterControl& holder, int index) {
        return dynamic_cast<CountingWeapon&>(*holder.Weapons[static_cast<std::size_t>(index)]);
    }

    engine::ScriptedInputSource* source = nullptr;
    game::HUDController* hud = nullptr;
    engine::GameObject* switchObject = nullptr;
    std::map<std::string, int> clicks;
};

}  // namespace test
