/*
 * Checks the weapon actions of the display: firing, reloading, scope, switching weapons and slots,
 * and the keys and touches that reach them. A test creates an armed hero, then either calls a
 * handler directly or feeds the scripted input source and runs frames. In the second way a key
 * clicks its button only while the refresh has it shown, and the click calls the same handler. A
 * handler often only records a request on the hero or weapon, which a later frame carries out, so
 * the number of frames between input and check matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/UIExtraData.h"
#include "game/ui/HUDController.h"
#include "tests/game/ui/HUDFixture.h"

namespace test {
namespace {

using game::CharacterControl;
using game::EquipmentSlot;

TEST_F(HUDControllerTest, FireWeaponAsksForTheWeaponsShotsAndTheNextUpdateFires) {
    CharacterControl& hero = Hero();
    CountingWeapon& carbineInHand = At(hero, 2);
    // The handler copies this number to the hero's fields; the shot itself falls in the frame that
    // follows.
    carbineInHand.ManualFireShots = 3;
    hud->FireWeapon();
    EXPECT_EQ(hero.Fields.ManualFireShots, 3);
    Frame();
    EXPECT_GE(carbineInHand.fired, 1);
}

TEST_F(HUDControllerTest, HandlersWithoutAPlayerOrWeaponDoNothing) {
    // These five calls run before any hero exists, so each handler has to cope with a missing
    // player.
    hud->FireWeapon();
    hud->ButtonReload();
    hud->ToggleScope();
    hud->OnSwitchWeapon(1);
    hud->OnSwitchWeaponSlot();
    // This hero carries no weapons, so its index is -1, and neither firing nor stepping may change
    // anything.
    CharacterControl& bare = Armed<CountingWeapon>("Bare", 0, false, {});
    hud->FireWeapon();
    hud->OnSwitchWeapon(1);
    EXPECT_EQ(bare.Fields.ManualFireShots, 0);
    EXPECT_EQ(bare.Fields.Weapon, -1);
}

// (current index, step, index after): the hero holds the fists 0, the pistol 1 and the carbine 2; the
// grenade 3 is carried but not equipped.
class WeaponStep : public HUDControllerTest, public testing::WithParamInterface<std::tuple<int, int, int>> {};

TEST_P(WeaponStep, GoesThroughTheHeldWeaponsWrappingUpwardAndClampingDownward) {
    const auto [current, step, expected] = GetParam();
    CharacterControl& hero = Hero();
    // The index is set directly, so a case can also start from values that are no held weapon,
    // such as -1 or 3.
    hero.Fields.Weapon = current;
    hud->OnSwitchWeapon(step);
    EXPECT_EQ(hero.Fields.Weapon, expected);
}

// Past the last weapon the result is always 0, however large the step. From 3 a step of 1 gives 4
// and lands on 0, where a remainder by the three held weapons would give 1. Below the first weapon
// it stays at 0, so 0 - 5 does not come round to the carbine.
INSTANTIATE_TEST_SUITE_P(HUDController, WeaponStep,
                         testing::Values(std::tuple{0, -1, 0}, std::tuple{2, 1, 0}, std::tuple{1, 1, 2},
                                         std::tuple{2, -1, 1}, std::tuple{1, 5, 0}, std::tuple{0, -5, 0},
                                         std::tuple{-1, 1, 0}, std::tuple{3, 1, 0}));

TEST_F(HUDControllerTest, TheSwitchButtonStepsByItsExtraData) {
    CharacterControl& hero = Hero();
    // The hero starts with the carbine at index 2, so a step of -1 leads to the pistol at 1.
    switchObject->GetComponent<game::UIExtraData>()->IntData = -1;
    hud->OnSwitchWeapon(switchObject);
    EXPECT_EQ(hero.Fields.Weapon, 1);
    hud->OnSwitchWeapon(&world.Spawn("NoData"));  // reported, nothing changes
    EXPECT_EQ(hero.Fields.Weapon, 1);
}

TEST_F(HUDControllerTest, SlotSwitchTogglesMainAndSecondaryButWaitsOutASwitch) {
    CharacterControl& hero = Hero();
    hero.SetCurrentWeaponSlot(EquipmentSlot::Main_Weapon);
    // A switch 0.4 s ago still blocks the button and one 0.6 s ago no longer does, so the waiting
    // time lies between the two.
    hero.Timings.weaponSwitchTime = engine::Time::time() - 0.4f;
    hud->OnSwitchWeaponSlot();
    EXPECT_EQ(hero.CurrentWeaponSlot(), EquipmentSlot::Main_Weapon);

    hero.Timings.weaponSwitchTime = engine::Time::time() - 0.6f;
    hud->OnSwitchWeaponSlot();
    EXPECT_EQ(hero.CurrentWeaponSlot(), EquipmentSlot::Secondary_Weapon);
    EXPECT_EQ(hero.Fields.Weapon, 1);
    // No time passes before this second press, yet it is accepted: the handler does not itself
    // restart the wait.
    hud->OnSwitchWeaponSlot();
    EXPECT_EQ(hero.CurrentWeaponSlot(), EquipmentSlot::Main_Weapon);
    EXPECT_EQ(hero.Fields.Weapon, 2);

    // A slot that is neither main nor secondary has no counterpart to toggle to, so it is kept.
    hero.SetCurrentWeaponSlot(EquipmentSlot::FirstAid);
    hud->OnSwitchWeaponSlot();
    EXPECT_EQ(hero.CurrentWeaponSlot(), EquipmentSlot::FirstAid);
}

TEST_F(HUDControllerTest, SlotSwitchFromNoSlotTakesTheMainWeapon) {
    CharacterControl& hero = Hero();
    hero.Fields.CurrentWeaponSlot = EquipmentSlot::None;
    // With the last switch put at time zero, the wait below makes sure that the delay is over.
    hero.Timings.weaponSwitchTime = 0.0f;
    Wait(0.5f);
    hud->OnSwitchWeaponSlot();
    EXPECT_EQ(hero.CurrentWeaponSlot(), EquipmentSlot::Main_Weapon);
}

TEST_F(HUDControllerTest, ReloadStartsTheWeaponsReloadOrTheManualOne) {
    CharacterControl& hero = Hero();
    CountingWeapon& carbineInHand = At(hero, 2);
    hud->ButtonReload();
    EXPECT_TRUE(carbineInHand.IsReloading());
    EXPECT_FALSE(hero.Animator()->GetBool("ReloadManual"));

    // The first reload is ended, so that IsReloading can show which way the second press took: the
    // manual path sets the animator's flag and leaves the weapon's own reload alone.
    carbineInHand.SetReloading(false);
    carbineInHand.NoAmmoManualReload = true;
    carbineInHand.ReloadByOne = true;
    hud->ButtonReload();
    EXPECT_FALSE(carbineInHand.IsReloading());
    EXPECT_TRUE(hero.Animator()->GetBool("ReloadManual"));
}

TEST_F(HUDControllerTest, ReloadDoesNothingForADeadPlayer) {
    CharacterControl& hero = Hero();
    hero.Flags.IsDead = true;
    hud->ButtonReload();
    EXPECT_FALSE(At(hero, 2).IsReloading());
}

TEST_F(HUDControllerTest, ScopeFlipsManualAimOrTheScope) {
    CharacterControl& hero = Hero();
    CountingWeapon& carbineInHand = At(hero, 2);
    hud->ToggleScope();
    EXPECT_TRUE(carbineInHand.IsManualAim);
    EXPECT_FALSE(carbineInHand.IsScopeActive);
    // With a scope view set, the same button flips the scope from here on and no longer the manual
    // aim.
    carbineInHand.ScopeFOV = 30.0f;
    hud->ToggleScope();
    EXPECT_TRUE(carbineInHand.IsScopeActive);
    hud->ToggleScope();
    EXPECT_FALSE(carbineInHand.IsScopeActive);
}

TEST_F(HUDControllerTest, TheRefreshShowsTheButtonsThatCanAct) {
    CharacterControl& hero = Hero();
    CountingWeapon& carbineInHand = At(hero, 2);
    EXPECT_TRUE(hud->fireButton->gameObject().activeSelf());
    EXPECT_TRUE(hud->reloadButton->gameObject().activeSelf());  // 10 of 30 and ammunition
    EXPECT_FALSE(hud->scopeButton->gameObject().activeSelf());  // no scope
    EXPECT_FALSE(hud->throwButton->gameObject().activeSelf());  // no grenade equipped
    EXPECT_TRUE(hud->weaponSlotButton->gameObject().activeSelf());

    carbineInHand.HasScope = true;
    Give(hero, grenade, 1, 1);
    Frame();
    EXPECT_TRUE(hud->scopeButton->gameObject().activeSelf());
    EXPECT_TRUE(hud->throwButton->gameObject().activeSelf());

    carbineInHand.IsScopeActive = true;  // no throw through the scope
    carbineInHand.SetReloading(true);    // nor a second reload or the scope while reloading
    Frame();
    EXPECT_FALSE(hud->throwButton->gameObject().activeSelf());
    EXPECT_FALSE(hud->reloadButton->gameObject().activeSelf());
    EXPECT_FALSE(hud->scopeButton->gameObject().activeSelf());

    hero.Fields.Weapon = -1;
    // Two frames are run, so the button may follow the change of index one frame late.
    Frame();
    Frame();
    EXPECT_FALSE(hud->fireButton->gameObject().activeSelf());
}

TEST_F(HUDControllerTest, FireKeyClicksTheShownFireButtonAndTheWeaponFires) {
    CharacterControl& hero = Hero();
    // The tap goes through the input map, and the assertion stops the test if the map offers
    // nothing to press under that name.
    ASSERT_TRUE(source->TapButton("Fire3", engine::Input::map()));
    Frame();
    EXPECT_EQ(clicks["Fire"], 1);
    // The frame before this one only clicked the button, and the weapon needs another to act on
    // the request.
    Frame();
    EXPECT_GE(At(hero, 2).fired, 1);
}

TEST_F(HUDControllerTest, AHiddenFireButtonDoesNotFire) {
    CharacterControl& hero = Hero();
    hero.Fields.Weapon = -1;
    Frame();
    Frame();
    ASSERT_FALSE(hud->fireButton->gameObject().activeSelf());
    source->PressGamepadButton(1, 2);
    Frame();
    EXPECT_EQ(clicks["Fire"], 0);
    EXPECT_EQ(hero.Fields.ManualFireShots, 0);
}

TEST_F(HUDControllerTest, Fire1ReloadsOnlyWhileTheLeftMouseButtonIsUp) {
    CharacterControl& hero = Hero();
    source->PressMouseButton(0);
    // The key stays down for the rest of the test, so releasing the mouse button is the only
    // change between the two checks.
    source->PressKey(engine::KeyCode::LeftControl);
    Frame();
    EXPECT_EQ(clicks["Reload"], 0);
    EXPECT_FALSE(At(hero, 2).IsReloading());
    source->ReleaseMouseButton(0);
    Frame();
    // At least one and not exactly one, since the key is still held.
    EXPECT_GE(clicks["Reload"], 1);
    EXPECT_TRUE(At(hero, 2).IsReloading());
}

TEST_F(HUDControllerTest, ScopeToggleClicksOncePerPressAndSprintEveryFrameItIsShown) {
    CharacterControl& hero = Hero();
    At(hero, 2).HasScope = true;
    Frame();
    source->PressKey(engine::KeyCode::Space);
    // The key is held over three frames but may count only once, or the scope would flicker on and
    // off.
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(clicks["Scope"], 1);
    source->PressKey(engine::KeyCode::LeftShift);
    Frame();
    EXPECT_EQ(clicks["Sprint"], 0);  // standing still: no sprint button
}

TEST_F(HUDControllerTest, SwitchAndSlotKeys) {
    CharacterControl& hero = Hero();
    source->TapKey(engine::KeyCode::Q);
    Frame();
    EXPECT_EQ(hero.Fields.Weapon, 1);
    source->TapKey(engine::KeyCode::E);
    Frame();
    EXPECT_EQ(clicks["Switch"], 1);
    EXPECT_EQ(hero.Fields.Weapon, 2);
    // The slot button turns a press away shortly after a switch, so that delay has to pass before
    // its key is tried.
    Wait(0.6f);
    hero.SetCurrentWeaponSlot(EquipmentSlot::Main_Weapon);
    source->TapKey(engine::KeyCode::Alpha1);
    Frame();
    EXPECT_EQ(clicks["Slot"], 1);
    EXPECT_EQ(hero.CurrentWeaponSlot(), EquipmentSlot::Secondary_Weapon);
}

TEST_F(HUDControllerTest, APressOnAButtonTakesTheMouseInput) {
    Hero();
    engine::Input::SetSource(nullptr);  // a mouse without touch
    Frame();
    EXPECT_FALSE(hud->IsInputControlTaken());
    engine::PointerEventData press;
    hud->fireButton->OnPointerDown(press);
    EXPECT_TRUE(hud->IsInputControlTaken());
    hud->fireButton->OnPointerUp(press);
    EXPECT_FALSE(hud->IsInputControlTaken());
}

TEST_F(HUDControllerTest, ATapOnAButtonClicksItAndDoesNotLook) {
    CharacterControl& hero = Hero();
    // A touch has to find the button by its place on the screen, so this test needs the real UI
    // system, a canvas and a fixed resolution.
    engine::UiSystem::Install();
    engine::Screen::SetResolution(800, 600, false);
    engine::GameObject& canvas = world.Spawn("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::Button& reload = AddButton("Reload", [this] { hud->ButtonReload(); });
    reload.transform().SetParent(&canvas.transform(), false);
    auto* rect = reload.gameObject().AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = engine::Vector2::Zero();
    // Anchors and pivot at zero make this the lower left corner. The button covers 600 to 720
    // across and 100 to 160 up, so the tap at (660, 130) meets its centre.
    rect->anchoredPosition = {600, 100};
    rect->sizeDelta = {120, 60};
    reload.gameObject().AddComponent<engine::Image>();
    hud->reloadButton = &reload;

    source->Tap({660, 130});  // the right half, where a touch would look
    Frame();
    // No finger has been taken for looking, which is what -1 stands for. It is checked in the
    // first frame and again at the end, since the touch could be claimed at either point.
    EXPECT_EQ(hero.ControllerInput.LookFinger, -1);
    // The tap needs these further frames to run its course before the click is counted.
    Frame();
    Frame();
    EXPECT_EQ(clicks["Reload"], 1);
    EXPECT_TRUE(At(hero, 2).IsReloading());
    EXPECT_EQ(hero.ControllerInput.LookFinger, -1);
}

}  // namespace
}  // namespace test
