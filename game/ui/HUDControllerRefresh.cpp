// The display's late-frame refresh: which controls show, and what the labels read.
#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWait.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/LevelPlayer.h"
#include "game/characters/WeaponControl.h"
#include "game/core/CharacterProfile.h"
#include "game/core/ILevelStatus.h"
#include "game/core/LevelPostProcessing.h"
#include "game/core/Provider.h"
#include "game/core/Weapon.h"
#include "game/ui/HUDController.h"
#include "game/ui/HudControls.h"
#include "game/ui/HudTexts.h"
#include "game/ui/IHudLevel.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/ScaleTween.h"

namespace game {
namespace {

constexpr float kStatusLabelSeconds = 2.0f;  // real seconds before the result label is asked to hide
constexpr float kBlinkSpeed = 10.0f;         // the out-of-ammunition blink's round trips per 2 s
// At 10 per second the blur is full after 0.1 s; at 2.5 per second it takes 0.4 s to clear.
constexpr float kBlurInPerSecond = 10.0f;    // real time
constexpr float kBlurOutPerSecond = 2.5f;

platform::ScaleTween* TweenOf(const engine::Handle<engine::Button>& button) {
    engine::Button* control = button.Get();
    return control != nullptr ? control->gameObject().GetComponent<platform::ScaleTween>() : nullptr;
}

// Timed use: 0 at its start to 100 at its end.
float UseProgress(const CharacterControl& player) {
    // For a use from 10 s to 14 s, the time 11 s gives 25. A length of zero or less returns 0
    // before the division.
    const float length = player.Timings.useEndTime - player.Timings.useStartTime;
    if (!(length > 0.0f)) return 0.0f;
    return std::clamp((engine::Time::time() - player.Timings.useStartTime) / length * 100.0f, 0.0f, 100.0f);
}

}  // namespace

// Gates the refresh: it runs only during play or on the world map, with an active display root and
// a player. A level without a root, or no level at all, does not stop it.
void HUDController::LateUpdate() {
    ILevelStatus* status = Provider<ILevelStatus>::Get();
    if (status == nullptr) return;
    // Equal values mean the canvas is in the wrong state: enabled while loading, or disabled when
    // not. This stands before the returns below so that the canvas is also switched off during
    // loading, when the rest may be skipped.
    if (auto* canvas = GetComponentInParent<engine::Canvas>();
        canvas != nullptr && canvas->enabled() == status->IsLoading())
        canvas->SetEnabled(!status->IsLoading());
    if (!(status->IsPlaying() || status->IsWorldMap())) return;
    const IHudLevel* level = Provider<IHudLevel>::Get();
    const engine::GameObject* root = level != nullptr ? level->HudRoot() : nullptr;
    if (root != nullptr && !root->activeInHierarchy()) return;
    CharacterControl* player = FindLevelPlayer();
    if (player == nullptr) return;
    Player = player;
    Refresh(*player);
}

// Takes one snapshot of the player and level state and sets every control from it. The status is
// dereferenced unchecked, so call this only after LateUpdate's test.
void HUDController::Refresh(CharacterControl& player) {
    ILevelStatus& status = *Provider<ILevelStatus>::Get();
    const bool onMap = status.IsWorldMap();
    // Sampled before the pause key is read: the controls below follow this value for the whole
    // refresh, while the blur asks the status again.
    const bool paused = status.IsPaused();
    const CharacterProfile* profile = player.CharacterProfile.get();
    const bool permanentlyDead = profile != nullptr && profile->IsPermanentDeath;
    const bool mapDead = profile != nullptr && profile->WorldMap.IsDead;
    const bool inField = !onMap && !permanentlyDead;
    const bool dead = player.IsDead();
    const bool encounter = player.Flags.IsEncounter;
    const bool screenOpen = IsInventoryOpen || IsCraftingOpen;
    // The pause key acts while the pause menu covers the in-play controls, so it is read here.
    if (!encounter && engine::Input::GetButtonDown("Pause")) ButtonPauseToogle();

    HudControls::Show(menuButton, !encounter);
    HudControls::Show(cameraViewButton, status.IsPlaying());
    HudControls::Show(cameraAutoButton, status.IsPlaying());
    ShowUseProgress(player, onMap);

    // The tween is started once and held for as long as the sprint lasts; testing IsPlaying keeps
    // it from being restarted in each frame. The end of the sprint releases it.
    if (platform::ScaleTween* sprint = TweenOf(sprintButton)) {
        if (player.IsSprinting() && !sprint->IsPlaying()) {
            sprint->PlayForward();
            sprint->Hold(0.5f);
        } else if (!player.IsSprinting() && sprint->IsPlaying()) {
            sprint->Release();
        }
    }
    // Continuous fire replays the pulse only after the last one has finished, so it is not reset
    // to its start in every frame.
    if (platform::ScaleTween* fire = TweenOf(fireButton);
        fire != nullptr && player.IsAttacking() && !fire->IsPlaying())
        fire->Play();

    AllowUseInventory = IsInventoryOpen && status.IsPlaying() && !dead && !player.IsUsing();
    HudControls::Show(playerHud, !paused && !screenOpen && !encounter);
    // Three separate deaths hide these buttons: the character's own, the one recorded for the
    // world map, and the permanent one.
    const bool alive = !dead && !mapDead && !permanentlyDead;
    HudControls::Show(inventoryButton, alive);
    HudControls::Show(craftingButton, alive);
    ShowInteraction(player, status.IsPlaying());
    HudControls::Show(weaponSlotButton, inField);
    HudControls::Show(switchWeaponButton, inField);
    if (engine::Text* ammo = Ammo.Get()) HudControls::Show(&ammo->gameObject(), inField);
    HudControls::Show(actionLayout, inField);
    // LootTime is a moment in game time up to which the loot button is offered, not a duration.
    HudControls::Show(lootButton,
                      engine::Time::time() < player.Fields.LootTime && inField && !player.IsUsing());
    HudControls::Show(statsHud, !paused);
    HudControls::Show(pauseMenu, paused && !IsInventoryOpen);
    ShowStatusLabel(paused);
    // The end screen's two buttons are put away by each refresh. Outside play and the world map
    // LateUpdate returns early, so whatever shows them there is not undone.
    if (const IHudLevel* level = Provider<IHudLevel>::Get()) {
        if (engine::Button* button = level->ContinueButton()) HudControls::Show(&button->gameObject(), false);
        if (engine::Button* button = level->ReviveButton()) HudControls::Show(&button->gameObject(), false);
    }
    ShowButtons(player, inField);
    IsExitAvailable = !player.IsInCombat();
    UpdateMapButtonState();
    HudControls::Show(mapButton, inField);
    UpdateBlur(status.IsPaused() || screenOpen);

    UpdatePlayer(player);
    // Deaths known only to the profile are passed on, as ShowHealth itself asks just the
    // character.
    ShowHealth(player, permanentlyDead || mapDead);
    if (engine::Text* clock = Clock.Get()) clock->SetText(HudTexts::Clock(status.State().Clock));
    ShowAmmunition(player);
}

void HUDController::ShowInteraction(const CharacterControl& player, bool playing) {
    engine::Component* trigger = player.Fields.GameStatusTrigger.Get();
    HudControls::Show(buttonGameStatusTrigger, trigger != nullptr && playing);
    lastButtonGameStatus = trigger;
}

// Moves the blur a step towards 1 or 0 each frame. Unscaled time keeps it moving while game time
// stands still: a frame of 0.02 s adds 0.2 on the way in and takes 0.05 on the way out.
void HUDController::UpdateBlur(bool wanted) {
    LevelPostProcessing* post = LevelPostProcessing::Instance();
    if (post == nullptr) return;
    const float step = (wanted ? kBlurInPerSecond : kBlurOutPerSecond) * engine::Time::UnscaledDeltaTime();
    post->BlurAmount =
        std::clamp(engine::Mathf::MoveTowards(post->BlurAmount, wanted ? 1.0f : 0.0f, step), 0.0f, 1.0f);
    // The effect stays on through the fade-out and is switched off only once the amount has
    // reached 0.
    post->Blur = post->BlurAmount > 0.0f;
}

void HUDController::ShowUseProgress(const CharacterControl& player, bool onMap) {
    platform::ProgressBar* bar = UseProgressBar.Get();
    if (bar == nullptr) return;
    const bool wanted = !onMap && !player.IsDead() && !player.IsSprinting() && !player.Flags.IsBurning &&
                        !player.IsLayingDown() && player.IsUsing();
    // Resets the bar only when its visibility changes. The percentage is set afterwards, so a new
    // use does not start from the last one's fill.
    if (wanted != bar->gameObject().activeSelf()) {
        bar->gameObject().SetActive(wanted);
        bar->Reset();
    }
    if (wanted) bar->SetPercent(UseProgress(player));
}

// Shows the round's result once. The status is dereferenced unchecked here too, relying on
// LateUpdate's test.
void HUDController::ShowStatusLabel(bool paused) {
    const IHudLevel* level = Provider<IHudLevel>::Get();
    engine::GameObject* label = level != nullptr ? level->StatusLabelRoot() : nullptr;
    if (label == nullptr) return;
    LevelState& state = Provider<ILevelStatus>::Get()->State();
    const bool wanted = !IsInventoryOpen && level->IsGameStatusVisible() && !paused;
    // Once the result has been shown, this method leaves the label alone; hiding it is then up to
    // HideStatusLabel.
    if (wanted == label->activeSelf() || state.IsStatusShown) return;
    label->SetActive(wanted);
    // Only a shown result uses up the round's one showing: a label hidden after a revival leaves the
    // round's later result its turn.
    if (!wanted) return;
    state.IsStatusShown = true;
    const engine::Text* text = label->GetComponentInChildren<engine::Text>(true);
    engine::Log::Info("HUDController: the round's result '{}' is shown",
                      text != nullptr ? text->DisplayedText() : std::string());
    StartRoutine(HideStatusLabel(label));
}

// Waits in real time, so a pause or slowed game time does not stretch the showing. The label is
// held by handle because it may be destroyed during the wait. The routine only triggers the
// animation and does not deactivate the label.
engine::Routine HUDController::HideStatusLabel(engine::Handle<engine::GameObject> label) {
    const float until = engine::Time::RealtimeSinceStartup() + kStatusLabelSeconds;
    while (engine::Time::RealtimeSinceStartup() < until)
        co_await engine::NextFrame{};
    engine::GameObject* shown = label.Get();
    engine::Animator* animator = shown != nullptr ? shown->GetComponent<engine::Animator>() : nullptr;
    if (animator != nullptr) animator->SetTrigger("Hide");
}

// Decides which action buttons the player's state allows. A timed use or lying down counts as
// busy, which rules out throwing, reloading and scoping.
void HUDController::ShowButtons(const CharacterControl& player, bool inField) {
    const bool dead = player.IsDead();
    const bool busy = player.IsUsing() || player.IsLayingDown();
    const WeaponControl* weapon = player.Weapon.Get();
    const WeaponControl* throwable = player.Throwable().weapon.Get();
    // Empty hands allow a throw. A held weapon must not be scoped, and its reload blocks the throw
    // unless it loads one round at a time.
    const bool weaponAllowsThrow =
        weapon == nullptr || (!weapon->IsScopeActive && (weapon->ReloadByOne || !weapon->IsReloading()));
    const bool throwWanted = !dead && !player.IsThrowing() && weaponAllowsThrow && throwable != nullptr &&
                             !throwable->IsOutOfAmmoPerAttack() && !throwable->IsReloading() && !busy;
    const int throwableId = throwable != nullptr ? throwable->GetInstanceID() : 0;
    // The icon is rewritten only when the button appears or disappears or another throwable is in
    // hand. The instance id tells two throwables apart even when the button stays visible
    // throughout.
    if (throwWanted != HudControls::Shown(throwButton) ||
        (throwable != nullptr && throwableId != lastThrowable)) {
        const game::Weapon* thrown = throwable != nullptr ? throwable->Weapon() : nullptr;
        if (engine::Image* icon = HudControls::ChildImage(throwButton, 0);
            icon != nullptr && thrown != nullptr)
            icon->sprite = thrown->HudIcon;
        HudControls::Show(throwButton, throwWanted);
        lastThrowable = throwableId;
    }
    HudControls::Show(sprintButton, !dead && player.CanSprint());
    // A weapon that loads by single rounds keeps its button during its own reload; others lose it
    // until the reload ends.
    HudControls::Show(reloadButton, !dead && weapon != nullptr &&
                                        (weapon->ReloadByOne || !weapon->IsReloading()) && !busy &&
                                        weapon->CanReload() && weapon->HasAnyAmmo());
    HudControls::Show(scopeButton,
                      !dead && weapon != nullptr && weapon->HasScope && !busy && !weapon->IsReloading());
    // Needs a scoped weapon, and then either the scope in use or manual aim.
    HudControls::Show(autoFireButton, !dead && weapon != nullptr && weapon->HasScope &&
                                          (weapon->IsScopeActive || player.Flags.ManualAim));
    TintAutoFire(player);
    HudControls::Show(healButton, inField && player.HealingItem() != nullptr);
}

// Colours the second image among the button's children, and only when the setting has changed. No
// profile counts as auto-fire off.
void HUDController::TintAutoFire(const CharacterControl& player) {
    const int autoFire = player.CharacterProfile != nullptr && player.CharacterProfile->AutoFire ? 1 : 0;
    if (autoFire == lastAutoFire) return;
    lastAutoFire = autoFire;
    if (engine::Image* image = HudControls::ChildImage(autoFireButton, 1))
        image->color = autoFire == 1 ? ColorDefault : ColorSemiTransparent;
}

void HUDController::ShowHealth(const CharacterControl& player, bool lost) {
    engine::Text* label = HP.Get();
    if (label == nullptr) return;
    if (lost || player.IsDead()) {
        if (label->text() != "DEAD") label->SetText("DEAD");
        // No living percentage equals -1, so a revival rewrites the label. Without this, a player
        // last shown at 60 and revived at 60 would still read DEAD.
        lastHealth = -1.0f;
        return;
    }
    const float max = player.StaticFields.MaxHealth;
    // A maximum of zero or less reads as 0 percent instead of dividing by it.
    const float percent = max > 0.0f ? player.StaticFields.Health / max * 100.0f : 0.0f;
    if (percent == lastHealth) return;
    label->SetText(HudTexts::Health(percent));
    lastHealth = percent;
}

// Shows the fire button with the weapon's icon and writes the ammunition label. The icon is set
// before the label is tested, so it works without one.
void HUDController::ShowAmmunition(const CharacterControl& player) {
    WeaponControl* weapon = player.Weapon.Get();
    engine::Text* label = Ammo.Get();
    if (weapon == nullptr) {
        HudControls::Show(fireButton, false);
        if (label != nullptr) label->SetText("");
        // The next weapon is written afresh, even the one that was put away.
        lastWeaponItem.Reset();
        return;
    }
    HudControls::Show(fireButton, true);
    const CharacterInventoryManager* inventory = player.Inventory.Get();
    const InventoryItemRef ammo =
        inventory != nullptr ? inventory->Equipment().Item(EquipmentSlot::Ammo) : nullptr;
    const EquipmentSlot slot = player.CurrentWeaponSlot();
    const InventoryItemRef own = inventory != nullptr ? inventory->Equipment().Item(slot) : nullptr;
    const bool magazine = weapon->Clip() >= 1;
    // A clip of at least 1 means the weapon holds its own charges; otherwise it fires straight
    // from the ammunition stack, whose count is then the loaded number.
    const int loaded = !magazine ? (ammo != nullptr ? ammo->Count : 0) : (own != nullptr ? own->Charges : 0);
    // With 12 charges and 90 rounds the pair is 12 and 90; with a magazine but no stack it is 12
    // and 0. With neither, -1 tells HudTexts::Ammunition that there is no reserve to count.
    const int reserve = ammo != nullptr ? ammo->Count : !magazine ? -1 : 0;
    const game::Weapon* weaponTemplate = weapon->Weapon();
    if (engine::Image* icon = HudControls::ChildImage(fireButton, 0);
        icon != nullptr && weaponTemplate != nullptr)
        icon->sprite = weaponTemplate->HudIcon;
    if (label == nullptr) return;

    // The text is rebuilt only when the slot, the weapon or one of the two counts differs from
    // what was last written.
    if (slot != currentSlot || weapon != lastWeaponItem.Get() || loaded != lastAmmo ||
        reserve != lastMaxAmmo) {
        label->SetText(HudTexts::Ammunition(SameEntry(ammo, own), own != nullptr, loaded, reserve));
        currentSlot = slot;
        lastWeaponItem = weapon;
        lastAmmo = loaded;
        lastMaxAmmo = reserve;
    }
    // The colour is set outside that test because the blink changes every frame. A weapon that
    // needs no ammunition, or has no template, never blinks.
    const bool supplied = weaponTemplate == nullptr || !weaponTemplate->RequireAmmo || weapon->HasAnyAmmo();
    label->color =
        supplied ? ColorDefault
                 : engine::Color::Lerp(ColorDefault, ColorDisabled,
                                       engine::Mathf::PingPong(engine::Time::time() * kBlinkSpeed, 1.0f));
}

}  // namespace game
