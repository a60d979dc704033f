/*
 * Keeps a character's weapons: finds them, maps equipment slots to them, and carries out
 * switching, firing, reloading and melee strikes. Choosing a held weapon only writes an index to
 * Fields.Weapon; UpdateWeapon later sees that it differs from Fields.LastWeapon and performs the
 * switch. Shots are requested as a count in Fields.ManualFireShots, which ManualFire and AutoFire
 * turn into calls of Fire, where most of the gates sit. CollectWeapons has to run before
 * InitWeapons, because the lookup built there stores positions in Weapons.
 */
#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWait.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/AnimationTags.h"
#include "game/characters/AnimatorParameters.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/CharacterTemplate.h"
#include "game/characters/ICharacterLevel.h"
#include "game/characters/WeaponControl.h"
#include "game/core/CharacterProfile.h"
#include "game/core/Extensions.h"
#include "game/core/GameDifficultySetting.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Item.h"
#include "game/core/Provider.h"
#include "game/core/TemplateBehavior.h"
#include "game/core/Weapon.h"
#include "game/effects/ParticleFXSystem.h"

namespace game {
namespace {

// Also the wait in ResetWeaponRoutine before the hands are shown again.
constexpr float kSwitchGuard = 0.25f;  // s after a switch in which no shot leaves
constexpr float kEventWindow = 0.25f;  // s a fire, strike or damage stamp keeps its state on
// Seconds between two empty-clip sounds: repeated fire attempts click about three times a second,
// not once per call.
constexpr float kEmptyClipInterval = 0.33f;
// Seconds added to the current time for the stamps set when a shot breaks off a one-by-one reload.
constexpr float kReloadInterruptPause = 1.5f;
// Facing angle asked for when an AI decides to attack; the weapon's own AllowedTargetFacingAngle
// is tested later, in Fire.
constexpr float kAIFacingAngle = 150.0f;

// A stamp of 0 was never set.
bool Within(float now, float stamp, float window) {
    // The end of the window is outside: for a stamp of 10.0 and a window of 0.25, a time of 10.2
    // is within and 10.25 is not. A stamp that lies ahead of now counts as within.
    return stamp > 0.0f && now - stamp < window;
}

// A missing animator or layer gives 0 instead of an error, so a character whose animator has fewer
// layers can be asked about the rifle, melee or bow layer like the rest.
int LayerTag(const engine::Animator* animator, int layer) {
    if (animator == nullptr || layer < 0 || layer >= animator->layerCount()) return 0;
    return animator->GetCurrentAnimatorStateInfo(layer).tagHash;
}

// Only a template can forbid the strike; a character without one can be bashed.
bool CanBeBashed(const CharacterControl& target) {
    return target.CharacterTemplate == nullptr || target.CharacterTemplate->CanBeBashedByWeapon;
}

}  // namespace

void CharacterControl::CollectWeapons() {
    std::vector<WeaponControl*> found;
    GetComponentsInChildren(found, true);
    // Stable, so weapons of equal Priority keep the order in which the search found them.
    std::stable_sort(found.begin(), found.end(), [](const WeaponControl* a, const WeaponControl* b) {
        return a->Priority < b->Priority;
    });
    Weapons.assign(found.begin(), found.end());
}

// Builds the lookup from item id to weapon and index that the slot queries go through, and picks
// the unarmed weapon: a melee weapon that belongs to no slot and has the subtype named by the
// character's template. Both are cleared first, so it can be run again.
void CharacterControl::InitWeapons() {
    WeaponTemplateCache.clear();
    UnarmedWeapon = {};
    const WeaponSubType unarmed =
        CharacterTemplate != nullptr ? CharacterTemplate->MeleeWeaponSubType : WeaponSubType::None;
    for (std::size_t i = 0; i < Weapons.size(); ++i) {
        WeaponControl* weapon = Weapons[i].Get();
        const TemplateBehavior* held = weapon != nullptr ? weapon->Template.Get() : nullptr;
        const auto item = held != nullptr ? held->Cast<game::Item>() : nullptr;
        // Such a weapon cannot be looked up by id, but it still keeps its index in Weapons.
        if (item == nullptr) continue;
        const WeaponChoice choice{weapon, static_cast<int>(i)};
        // The first weapon with an id stays: if indexes 2 and 5 share a template, lookups return
        // 2, the one sorted earlier by Priority.
        WeaponTemplateCache.try_emplace(item->id, choice);
        // Here the last match wins, unlike in the cache: with matches at 1 and 4, the unarmed
        // weapon is 4.
        if (weapon->WeaponType == WeaponType::Melee && item->EquipmentSlot == EquipmentSlot::None &&
            weapon->WeaponSubType == unarmed)
            UnarmedWeapon = choice;
    }
}

// An unknown id gives a default WeaponChoice, recognised by its empty weapon handle.
CharacterControl::WeaponChoice CharacterControl::GetWeaponByTemplate(const game::Item& weapon) const {
    const auto found = WeaponTemplateCache.find(weapon.id);
    return found != WeaponTemplateCache.end() ? found->second : WeaponChoice{};
}

// Goes from the entry equipped in the slot to the weapon control with the same item id. The choice
// is empty without an inventory, for a free slot, and for an item that no weapon of this character
// matches. The entry may only be read once IsEquipedSlot has returned true.
CharacterControl::WeaponChoice CharacterControl::ChoiceInSlot(EquipmentSlot slot) const {
    const CharacterInventoryManager* inventory = Inventory.Get();
    InventoryItemRef entry;
    if (inventory == nullptr || !inventory->Equipment().IsEquipedSlot(slot, entry)) return {};
    const auto found = WeaponTemplateCache.find(entry->Id);
    return found != WeaponTemplateCache.end() ? found->second : WeaponChoice{};
}

// An empty slot falls back to the unarmed weapon, so selecting it still puts something usable in
// hand if InitWeapons found an unarmed weapon.
CharacterControl::WeaponChoice CharacterControl::MainWeapon() const {
    const WeaponChoice choice = ChoiceInSlot(EquipmentSlot::Main_Weapon);
    return choice.weapon ? choice : UnarmedWeapon;
}

CharacterControl::WeaponChoice CharacterControl::SecondaryWeapon() const {
    const WeaponChoice choice = ChoiceInSlot(EquipmentSlot::Secondary_Weapon);
    return choice.weapon ? choice : UnarmedWeapon;
}

// No unarmed fallback here: an empty choice is how FireThrow and the update methods learn that
// there is nothing to throw.
CharacterControl::WeaponChoice CharacterControl::Throwable() const {
    return ChoiceInSlot(EquipmentSlot::RangedThrowable);
}

// A first aid item names the weapon that applies it, so the lookup takes one step more than
// ChoiceInSlot: from the entry to its item, to the item's Weapon, and with that id to the cache.
CharacterControl::WeaponChoice CharacterControl::HealingWeapon() const {
    const CharacterInventoryManager* inventory = Inventory.Get();
    InventoryItemRef entry;
    if (inventory == nullptr || !inventory->Equipment().IsEquipedSlot(EquipmentSlot::FirstAid, entry))
        return {};
    const auto item = entry->Item();
    return item != nullptr && item->Weapon != nullptr ? GetWeaponByTemplate(*item->Weapon) : WeaponChoice{};
}

// A stack used up to a Count of 0 is reported as null, just like an empty slot, so callers need a
// single check.
InventoryItemRef CharacterControl::HealingItem() const {
    const CharacterInventoryManager* inventory = Inventory.Get();
    InventoryItemRef entry;
    if (inventory == nullptr || !inventory->Equipment().IsEquipedSlot(EquipmentSlot::FirstAid, entry))
        return {};
    return entry->Count > 0 ? entry : nullptr;
}

// Selects a weapon by slot; the switch itself follows in UpdateCurrentWeapon. None and
// RangedThrowable change an index but leave the recorded slot as it was.
void CharacterControl::SetCurrentWeaponSlot(EquipmentSlot slot) {
    if (slot == Fields.CurrentWeaponSlot) return;
    EquipmentSlot selected = slot;
    switch (slot) {
        case EquipmentSlot::None:
            Fields.Weapon = UnarmedWeapon.index;
            selected = Fields.CurrentWeaponSlot;
            break;
        case EquipmentSlot::Main_Weapon:
            Fields.Weapon = MainWeapon().index;
            break;
        case EquipmentSlot::Secondary_Weapon:
            Fields.Weapon = SecondaryWeapon().index;
            break;
        // A throwable goes to WeaponUtil, so the weapon in hand stays selected during a throw.
        case EquipmentSlot::RangedThrowable:
            Fields.WeaponUtil = Throwable().index;
            selected = Fields.CurrentWeaponSlot;
            break;
        case EquipmentSlot::FirstAid:
            Fields.Weapon = HealingWeapon().index;
            break;
        default:
            break;
    }
    Fields.CurrentWeaponSlot = selected;
    // The profile gets the recorded slot, not the requested one: with Main_Weapon recorded, a call
    // with None writes Main_Weapon again.
    if (CharacterProfile != nullptr) CharacterProfile->WeaponSlot = static_cast<int>(selected);
}

// A weapon without a template is ignored and the selection stays. The trigger only concerns the
// animation; it is the index that makes UpdateCurrentWeapon switch.
void CharacterControl::SetAIWeapon(WeaponControl* weapon, bool switchTo) {
    const game::Weapon* weaponTemplate = weapon != nullptr ? weapon->Weapon() : nullptr;
    if (weaponTemplate == nullptr) return;
    Fields.Weapon = GetWeaponByTemplate(*weaponTemplate).index;
    if (engine::Animator* animator = Animator(); switchTo && animator != nullptr)
        animator->SetTrigger(AnimatorParameters::Get().SwitchWeapon);
}

// Takes the main weapon, or the unarmed one if the main slot yields none. The switch waits for
// UpdateCurrentWeapon.
void CharacterControl::AutoSwitchWeapon() {
    Fields.Weapon = MainWeapon().index;
}

// Steps through the unarmed, main and secondary weapons in the order of their indexes in Weapons,
// which need not be the order of the slots.
void CharacterControl::StepOwnWeapon(int step) {
    std::vector<int> own;
    // Empty main and secondary slots both yield the unarmed weapon; without the duplicate check it
    // would be listed up to three times and a step could appear to do nothing.
    for (const WeaponChoice& choice : {UnarmedWeapon, MainWeapon(), SecondaryWeapon()})
        if (choice.weapon && std::find(own.begin(), own.end(), choice.index) == own.end())
            own.push_back(choice.index);
    if (own.empty()) return;
    std::sort(own.begin(), own.end());
    const auto current = std::find(own.begin(), own.end(), Fields.Weapon);
    // With -1, a step of +1 from a weapon outside the list, such as a healing one, lands on the
    // first: (-1 + 1) % 3 = 0.
    const int position = current != own.end() ? static_cast<int>(current - own.begin()) : -1;
    // The remainder keeps the sign of the sum: stepping back from the first weapon stays on it.
    const int count = static_cast<int>(own.size());
    // With three weapons, a step forward from the last gives (2 + 1) % 3 = 0 and wraps round,
    // while a step back from the first gives (0 - 1) % 3 = -1, which the clamp raises to 0.
    Fields.Weapon = own[static_cast<std::size_t>(std::clamp((position + step) % count, 0, count - 1))];
}

// Weapon is cleared first, so an index that matches no living weapon leaves the character with
// none instead of the previous one. The other weapons are all deactivated, not just the last one
// used.
void CharacterControl::ActivateCurrentWeapon() {
    Weapon.Reset();
    for (std::size_t i = 0; i < Weapons.size(); ++i) {
        WeaponControl* weapon = Weapons[i].Get();
        if (weapon == nullptr) continue;
        if (static_cast<int>(i) == Fields.Weapon) {
            weapon->OnActivate();
            Weapon = weapon;
        } else {
            weapon->OnDeactivate();
        }
    }
}

void CharacterControl::ShowWeapon() {
    for (const auto* socket : {&WeaponR, &WeaponL})
        if (engine::Transform* hand = socket->Get()) hand->gameObject().SetActive(true);
}

// Acts on the hand sockets, not on the weapon. A weapon parented to a hidden socket is no longer
// active in the hierarchy, which IsWeaponActiveAndVisible and UpdateWeapons check.
void CharacterControl::HideWeapon() {
    for (const auto* socket : {&WeaponR, &WeaponL})
        if (engine::Transform* hand = socket->Get()) hand->gameObject().SetActive(false);
}

void CharacterControl::ResetWeapon() {
    StartRoutine(ResetWeaponRoutine());
}

engine::Routine CharacterControl::ResetWeaponRoutine() {
    co_await engine::WaitForSeconds{kSwitchGuard};
    ShowWeapon();
    // No weapon has this index, so the next UpdateCurrentWeapon sees a difference and runs the
    // full switch even though Fields.Weapon has not changed.
    Fields.LastWeapon = -1000;
}

// Looks at the character's state alone; reload, ammunition and timing are left to Fire and
// FireThrow.
bool CharacterControl::CanFire() const {
    if (IsDead() || IsLayingDown() || IsHit() || IsGhost()) return false;
    return !IsDialogActive();
}

bool CharacterControl::FacesTarget(const CharacterControl& target, float angle) const {
    return Extensions::IsFacing(*this, target, angle);
}

void CharacterControl::PlayEmptyClip(float now) {
    if (Within(now, Timings.emptyClipFX, kEmptyClipInterval)) return;
    Timings.emptyClipFX = now;
    ParticleFXSystem* effects = ParticleFXSystem::Instance();
    if (effects != nullptr && effects->Sounds != nullptr) effects->PlayUI(effects->Sounds->EmptyClip);
}

// Lets a shot through only after a chain of gates: character state, animation, reload, time since
// the switch, barrel alignment, facing and shot delay. Most refusals leave Fields.ManualFireShots
// untouched, so the request is tried again on the next call; where it is set to 0, the request is
// dropped.
void CharacterControl::Fire(bool targetOnly) {
    if (!CanFire()) return;
    const AnimationTags& tags = AnimationTags::Get();
    const int tag = Fields.AnimationStateTagHash;
    // A melee swing blocks shots during its first half: a normalized time of 0.4 refuses, 0.5 lets
    // the shot pass. Hit and jump block for as long as their tag is current.
    if (tag == tags.Hit || tag == tags.Jump ||
        (tag == tags.Melee && Fields.AnimationStateNormalizedTime < 0.5f))
        return;
    WeaponControl* weapon = Weapon.Get();
    if (weapon == nullptr) return;
    // A one-by-one reload does not block here, because a shot may interrupt it; UpdateWeapons
    // breaks that reload off.
    if (!weapon->ReloadByOne && weapon->IsReloading()) return;
    const float now = engine::Time::time();
    if (now - Timings.weaponSwitchTime < kSwitchGuard) return;
    // Marks the attempt, not the shot: the gates below can still refuse it. The shot delay is
    // measured from lastFire instead.
    Timings.fireTime = now;
    bool outOfAmmo = false;
    // Only the player is stopped by an empty weapon here. The method goes on after the click, so
    // that the last line can drop the request.
    if (IsPlayer() && !Flags.WeaponMelee && IsOutOfAmmo()) {
        PlayEmptyClip(now);
        outOfAmmo = true;
    }
    CharacterControl* target = Target.Get();
    if (weapon->Barrel) {
        // With a scope or manual aim this value stays, and the alignment gate passes for any
        // required value up to 1.
        float alignment = 1.0f;
        if (!weapon->IsScopeActive && !weapon->IsManualAim) {
            engine::Vector3 aim = transform().forward();
            aim.y = 0.0f;
            // The arm's aim solver holds the barrel on the aim point; a barrel no solver turns points along
            // the facing and is measured against it.
            const engine::Transform* aimTarget = AimTargetTransform.Get();
            const game::CharacterIK* ik = IK();
            const platform::AimIK* arm = ik != nullptr ? ik->aimIK.Get() : nullptr;
            const bool armAims =
                arm != nullptr && ik->ikActive && ik->aimIKActive && arm->positionWeight > 0.0f;
            if (weapon->Aiming && aimTarget != nullptr && armAims)
                aim = aimTarget->position() - Fields.BarrelPosition;
            // With both directions of length 1 this is the cosine of the angle between them: a
            // barrel 60 degrees off gives 0.5 and fails a RequiredAimingDirection of 0.9.
            alignment = engine::Vector3::Dot(Fields.BarrelForward, aim.Normalized());
        }
        // Set before the gates below, so a refused attempt still counts as aiming.
        Timings.startAimingTime = now;
        // The request stays pending, so later calls try again while the barrel comes round.
        if (alignment < weapon->RequiredAimingDirection) return;
        if (!IsPlayer() && target != nullptr && !FacesTarget(*target, weapon->AllowedTargetFacingAngle))
            return;
        // Unlike a poor alignment, a blocked barrel drops the player's request.
        if (IsPlayer() && weapon->HasBarrelCollision()) {
            Fields.ManualFireShots = 0;
            return;
        }
    }
    // A lastFire of 0 means no shot yet, so the first one need not wait. With a ShotDelay of 0.1
    // and a shot at 5.0, 5.05 is too early and 5.2 passes.
    const bool delayPassed = Timings.lastFire <= 0.0f || now - Timings.lastFire > weapon->ShotDelay;
    if (delayPassed && !outOfAmmo) {
        if (target != nullptr) target->Timings.lastAimVictim = now;
        weapon->Fire(targetOnly);
        // DecideFire compares this count with the burst limit to order a pause.
        ++Timings.fireCounter;
        return;
    }
    // Reached when the weapon is empty or the delay still runs. An automatic firearm drops the
    // request, while another weapon with ammunition keeps it and fires once the delay is over.
    if (outOfAmmo || weapon->IsAutomaticFirearm()) Fields.ManualFireShots = 0;
}

// Does nothing once an ammo entry is assigned, so it can be called repeatedly.
void CharacterControl::CheckAmmoSlot() {
    WeaponControl* weapon = Weapon.Get();
    const game::Weapon* weaponTemplate = weapon != nullptr ? weapon->Weapon() : nullptr;
    if (weaponTemplate != nullptr && weaponTemplate->RequireAmmo && weapon->AmmoEntry() == nullptr)
        weapon->EquipAmmo();
}

void CharacterControl::ManualFire() {
    if (Fields.ManualFireShots > 0) Fire(false);
}

// A pending request comes first, for the player and the AI alike. Only an AI character without one
// goes on to decide, and only with a current weapon, which DecideFire uses unchecked.
void CharacterControl::AutoFire() {
    const ILevelStatus* level = Provider<ILevelStatus>::Get();
    if (level != nullptr && level->IsPaused()) return;
    if (Fields.ManualFireShots > 0) {
        Fire(false);
        return;
    }
    if (IsPlayer() || !Weapon) return;
    DecideFire(engine::Time::time());
}

// Decides whether an AI character attacks now. For a shot it only sets the count in
// Fields.ManualFireShots, which a later AutoFire passes on to Fire; a throw is started directly.
void CharacterControl::DecideFire(float now) {
    WeaponControl* weapon = Weapon.Get();
    const game::Weapon* weaponTemplate = weapon->Weapon();
    if (weaponTemplate == nullptr) return;
    const WeaponConfig& config = weaponTemplate->Config;
    const ICharacterLevel* level = Provider<ICharacterLevel>::Get();
    const GameDifficultySetting* difficulty = level != nullptr ? level->LevelDifficulty() : nullptr;
    // Burst limit; a Max of 0 switches it off.
    if (config.FireCountPerAttack.Max > 0) {
        const float attackScale =
            CharacterTemplate != nullptr ? CharacterTemplate->MaxAttackDurationScale : 1.0f;
        // Drawn anew on each call, so the limit varies within a burst. With a draw of 5 and a
        // scale of 1.0, five shots are within the limit and the sixth exceeds it.
        const int shots = engine::Random::Range(config.FireCountPerAttack.Min, config.FireCountPerAttack.Max);
        if (static_cast<float>(Timings.fireCounter) > attackScale * static_cast<float>(shots)) {
            if (config.FireAttackCooldown.maxValue > 0.0f) {
                const float pauseRate = difficulty != nullptr ? difficulty->UnitFirePauseRate : 1.0f;
                const float pauseScale =
                    CharacterTemplate != nullptr ? CharacterTemplate->MaxAttackPauseDurationScale : 1.0f;
                // A drawn cooldown of 2 s with a pause rate of 1.5 and a pause scale of 0.5 gives
                // 2 * 1.5 * 0.5 = 1.5 s.
                Timings.aiNextFireTime = now + engine::Random::Range(config.FireAttackCooldown.minValue,
                                                                     config.FireAttackCooldown.maxValue) *
                                                   pauseRate * pauseScale;
            }
            // A new burst begins even if no cooldown is configured.
            Timings.fireCounter = 0;
        }
    }
    // A pause set just above already takes effect here, in the same call.
    if (!(now > Timings.aiNextFireTime) || StaticFlags.IsAutoFireDisabled) return;
    CharacterControl* target = Target.Get();
    if (target == nullptr || target->IsDead() || target->StaticFields.Team == StaticFields.Team ||
        !FacesTarget(*target, kAIFacingAngle))
        return;
    const float distance = engine::Vector3::Distance(transform().position(), target->transform().position());
    if (weapon->AIEngageRange() < distance) return;
    // Melee weapons, and automatic firearms at melee distance, have no minimum range. Others hold
    // fire until the target is beyond 90% of it: a Min of 5 needs more than 4.5.
    const bool anyDistance =
        weapon->WeaponType == WeaponType::Melee || (weapon->IsAutomaticFirearm() && IsInWeaponMelee(*target));
    if (!anyDistance && !(distance > 0.9f * weapon->Range().Min)) return;
    const WeaponControl* chosen = AIWeapon.Get();
    if (chosen == nullptr) return;
    const float delayRate = difficulty != nullptr ? difficulty->UnitFireDelayRate : 1.0f;
    // Runs from the decision, whether or not the shot later gets through the gates in Fire.
    Timings.aiNextFireTime =
        now + engine::Random::Range(config.FireDelay.minValue, config.FireDelay.maxValue) * delayRate;
    // AIWeapon only settles whether to throw or shoot; the timing and the shot count come from the
    // current weapon.
    const game::Weapon* chosenTemplate = chosen->Weapon();
    if (chosenTemplate != nullptr && chosenTemplate->EquipmentSlot == EquipmentSlot::RangedThrowable)
        FireThrow();
    else
        Fields.ManualFireShots = weapon->ManualFireShots * config.AIManualShotsScale;
}

// The distance limit depends on the kind of weapon in hand; having no weapon counts as ranged.
bool CharacterControl::IsInWeaponMelee(const CharacterControl& target) const {
    const WeaponControl* weapon = Weapon.Get();
    const bool melee = weapon != nullptr && weapon->WeaponType == WeaponType::Melee;
    const LookAtConfig& look = melee ? Config().LookAtConfigMelee : Config().LookAtConfigRanged;
    return engine::Vector3::Distance(transform().position(), target.transform().position()) <
           look.MinDistanceKnocked;
}

// Does not go through Fire, which handles only the current weapon, so the conditions for a throw
// are checked here. The current weapon is aborted before the throwable is activated.
void CharacterControl::FireThrow() {
    WeaponControl* throwable = Throwable().weapon.Get();
    if (!CanFire() || throwable == nullptr || IsThrowing() || throwable->IsOutOfAmmoPerAttack() ||
        IsLayingDown())
        return;
    if (WeaponControl* current = Weapon.Get()) current->OnAbort();
    // Lies ShotDelay ahead of now, unlike fireTime, which holds the moment of the attempt.
    Timings.throwableFire = engine::Time::time() + throwable->ShotDelay;
    throwable->OnActivate();
    throwable->Fire(false);
}

void CharacterControl::FireWithDelay(int frames) {
    StartRoutine(FireWithDelayRoutine(frames, Weapon));
}

// The handle is taken by value because the routine outlives the call that started it; a reference
// to Weapon would follow a switch and defeat the comparison below.
engine::Routine CharacterControl::FireWithDelayRoutine(int frames, engine::Handle<WeaponControl> weapon) {
    for (int i = 0; i < frames; ++i)
        co_await engine::EndOfFrame{};
    // Only the weapon that was current when asked fires; a switch during the wait cancels the shot.
    WeaponControl* asked = weapon.Get();
    // The null test is needed besides the comparison: if the weapon is gone and none is current,
    // both sides are null and equal.
    if (asked != nullptr && Weapon.Get() == asked) asked->Fire(true);
}

// Returns without setting Flags.IsReloading if there is no weapon, or if a weapon that needs
// ammunition has none. Reload reads the flag afterwards to learn whether the reload began.
void CharacterControl::StartReload() {
    WeaponControl* weapon = Weapon.Get();
    const game::Weapon* weaponTemplate = weapon != nullptr ? weapon->Weapon() : nullptr;
    if (weapon == nullptr ||
        (weaponTemplate != nullptr && weaponTemplate->RequireAmmo && !weapon->HasAnyAmmo()))
        return;
    Timings.reloadStart = engine::Time::time();
    Flags.IsReloading = true;
    if (engine::Animator* animator = Animator()) animator->SetBool(AnimatorParameters::Get().Reload, true);
    weapon->OnReload();
}

void CharacterControl::Reload() {
    const ILevelStatus* level = Provider<ILevelStatus>::Get();
    if (level != nullptr && level->IsPaused()) return;
    // Using something cancels the reload, and nothing is loaded.
    if (IsUsing()) {
        StopReload(false);
        return;
    }
    if (!Flags.IsReloading) {
        StartReload();
        if (!Flags.IsReloading) return;
    }
    const WeaponControl* weapon = Weapon.Get();
    if (weapon != nullptr && weapon->ReloadTime > 0.0f &&
        engine::Time::time() - Timings.reloadStart > weapon->ReloadTime)
        StopReload(true);
}

// Ends a reload on the character, the animator and the weapon; only with complete set is
// ammunition loaded as well. The character's own state is cleared even if it has no weapon.
void CharacterControl::StopReload(bool complete) {
    Flags.IsReloading = false;
    Timings.reloadStart = 0.0f;
    if (engine::Animator* animator = Animator()) animator->SetBool(AnimatorParameters::Get().Reload, false);
    WeaponControl* weapon = Weapon.Get();
    if (weapon == nullptr) return;
    weapon->SetReloading(false);
    if (!complete) return;
    if (weapon->ReloadByOne)
        weapon->ReloadOne();
    else
        weapon->ReloadClip();
}

void CharacterControl::Recoil(float amount) {
    if (amount > 0.0f) Timings.lastRecoil = engine::Time::time();
}

// The switch comes first, so that scope, aim and look already work with the new weapon.
// UpdateWeapons comes last and stores the barrel's pose after those steps.
void CharacterControl::UpdateWeapon() {
    if (Flags.IsDead) return;
    // While the character is down, weapon and throwable are still updated, but a pending switch
    // and the reload wait.
    if (IsKnockedDown()) {
        FadeLeftHandIK();
        if (WeaponControl* weapon = Weapon.Get()) weapon->OnUpdate();
        if (WeaponControl* throwable = Throwable().weapon.Get()) throwable->OnUpdate();
        return;
    }
    Timings.recoil -= engine::Time::DeltaTime();
    UpdateCurrentWeapon();
    UpdateScope();
    UpdateAimTarget();
    UpdateLookTarget();
    UpdateWeapons();
}

// Carries out the selection made earlier. During an attack or while lying down it returns before
// LastWeapon is written, so the switch is postponed and not lost.
void CharacterControl::UpdateCurrentWeapon() {
    if (Fields.LastWeapon == Fields.Weapon || IsAttacking() || IsLayingDown()) return;
    Fields.LastWeapon = Fields.Weapon;
    Flags.IsGhost = false;
    ActivateCurrentWeapon();
    WeaponControl* weapon = Weapon.Get();
    if (weapon == nullptr) return;
    engine::Log::Info("'{}' takes {}", gameObject().name(), weapon->gameObject().name());
    const game::Weapon* weaponTemplate = weapon->Weapon();
    CharacterInventoryManager* inventory = Inventory.Get();
    if (weaponTemplate != nullptr && inventory != nullptr) {
        CharacterEquipment& equipment = inventory->Equipment();
        const InventoryItemRef entry = equipment.Item(weaponTemplate->EquipmentSlot);
        const auto item = entry != nullptr ? entry->Item() : nullptr;
        // The entry may be the weapon itself or an item that names it as its Weapon, as first aid
        // items do. If neither holds, the slot is cleared.
        const bool holdsIt =
            entry != nullptr &&
            (entry->Id == weaponTemplate->id ||
             (item != nullptr && item->Weapon != nullptr && item->Weapon->id == weaponTemplate->id));
        if (!holdsIt) equipment.UnEquipSlot(weaponTemplate->EquipmentSlot);
    }
    if (engine::GameObject* mag = weapon->Mag.Get()) mag->SetActive(true);
    const bool tool = weaponTemplate != nullptr && weaponTemplate->IsToolWeapon;
    // Unarmed and healing weapons leave the recorded slot as it was.
    if (weaponTemplate != nullptr && (weaponTemplate->EquipmentSlot == EquipmentSlot::Main_Weapon ||
                                      weaponTemplate->EquipmentSlot == EquipmentSlot::Secondary_Weapon))
        Fields.CurrentWeaponSlot = weaponTemplate->EquipmentSlot;
    engine::Animator* animator = Animator();
    const AnimatorParameters& p = AnimatorParameters::Get();
    if (animator != nullptr) {
        animator->SetInteger(p.Weapon, static_cast<int>(weapon->WeaponType));
        animator->SetInteger(p.WeaponSubType, static_cast<int>(weapon->WeaponSubType));
        if (!tool) animator->SetTrigger(p.SwitchWeapon);
        animator->SetBool(p.HipFire, weapon->HipFireMode);
    }
    const float now = engine::Time::time();
    // Nothing of the previous weapon may carry over: a leftover shot count would fire the new one,
    // and an old reload start would count towards its reload time.
    Fields.ManualFireShots = 0;
    Timings.fireEventTime = 0.0f;
    Flags.IsReloading = false;
    Timings.reloadStart = 0.0f;
    Timings.recoil = 0.0f;
    // Starts the guard time during which Fire refuses shots.
    Timings.weaponSwitchTime = now;
    Timings.weaponSwitchTimeUnscaled = engine::Time::RealtimeSinceStartup();
    if (engine::GameObject* flash = weapon->MuzzleFlash.Get()) {
        const engine::ParticleSystem* particles = flash->GetComponent<engine::ParticleSystem>();
        // A flash still playing is detached with its world pose kept, so it ends where it is and
        // does not move with the weapon.
        if (particles != nullptr && particles->isPlaying()) flash->transform().SetParent(nullptr, true);
    }
    if (weapon->PreAttackDelay > 0.0f) weapon->PreAttackStartTime = 0.0f;
    weapon->IsPreAttackFinished = false;
    if (engine::Transform* left = WeaponL.Get(); weapon->IsLeftHanded && left != nullptr)
        weapon->transform().SetParent(left, true);
    if (animator != nullptr) {
        animator->SetBool(p.IsLeftHanded, weapon->IsLeftHanded);
        animator->SetFloat(p.RateOfFire, weapon->AnimatorRateOfFire);
    }
    AimTargetRelative = weapon->LookIKForward();
    SetupWeaponIK(*weapon);
    // Has to follow the change of parent above, because a local position is relative to the
    // parent.
    if (weapon->ManualPositon) weapon->transform().SetLocalPosition(weapon->ManualPositionLocal);
    weapon->EquipAmmo();
    weapon->ScopeRotation = engine::Vector3::Zero();
    Timings.scopeMoveTime = now + 1.0f;
    // Also clears the animator's Reload parameter and the weapon's own reload state, which the
    // resets above leave alone.
    StopReload(false);
}

void CharacterControl::UpdateWeapons() {
    WeaponControl* weapon = Weapon.Get();
    // With the weapon hidden only the IK goes on: the reload stands still, and throwable and
    // healing weapon are not updated either.
    if (weapon != nullptr && !weapon->gameObject().activeInHierarchy()) {
        UpdateWeaponIK();
        return;
    }
    if (weapon != nullptr) {
        // The barrel's pose of this frame, read by the fire gates of the next.
        if (const engine::Transform* barrel = weapon->Barrel.Get()) {
            Fields.BarrelPosition = barrel->position();
            Fields.BarrelForward = barrel->forward();
        }
        const game::Weapon* weaponTemplate = weapon->Weapon();
        // Ends the reload state once the ammunition is gone; otherwise Reload would try in vain on
        // each call.
        if (weapon->IsReloading() && weaponTemplate != nullptr && weaponTemplate->RequireAmmo)
            weapon->SetReloading(weapon->HasAnyAmmo());
        if (weapon->IsReloading()) {
            const InventoryItemRef own = weapon->OwnEntry();
            // A requested shot breaks off the reload only if at least one charge is loaded. With 0
            // charges the reload goes on and the request stays pending.
            if (weapon->ReloadByOne && Fields.ManualFireShots > 0 && own != nullptr && own->Charges > 0) {
                StopReload(false);
                const float now = engine::Time::time();
                // Both stamps lie ahead of now: an interruption at 20.0 sets them to 21.5.
                Timings.reloadFireTime = now + kReloadInterruptPause;
                Timings.lastTargetTime = now + kReloadInterruptPause;
            } else {
                UpdateWeaponIKReload();
                Reload();
            }
        } else {
            UpdateWeaponIK();
        }
        weapon->OnUpdate();
    }
    // These are updated even when not in hand. The comparison with the current weapon keeps one
    // that is in hand from being updated twice in a call.
    if (WeaponControl* throwable = Throwable().weapon.Get(); throwable != nullptr && throwable != weapon)
        throwable->OnUpdate();
    if (WeaponControl* healing = HealingWeapon().weapon.Get(); healing != nullptr && healing != weapon)
        healing->OnUpdate();
}

bool CharacterControl::IsThrowing() const {
    return Fields.AnimationStateTagHash == AnimationTags::Get().Throw;
}

// The fire state can play on different animator layers depending on the weapon, so the rifle,
// melee and bow layers are asked as well as the tracked tag. A throw counts as shooting.
bool CharacterControl::IsShooting() const {
    const int fire = AnimationTags::Get().Fire;
    if (Fields.AnimationStateTagHash == fire || IsThrowing()) return true;
    const engine::Animator* animator = Animator();
    return LayerTag(animator, RifleLayer) == fire || LayerTag(animator, MeleeLayer) == fire ||
           LayerTag(animator, BowLayer) == fire;
}

// The stamps make a shot count as an attack for 0.25 s even if the animator is not in a fire
// state. UpdateCurrentWeapon waits for this to end before switching.
bool CharacterControl::IsAttacking() const {
    const float now = engine::Time::time();
    return Within(now, Timings.lastFire, kEventWindow) || Within(now, Timings.fireEventTime, kEventWindow) ||
           IsShooting();
}

bool CharacterControl::IsFireEvent() const {
    return Within(engine::Time::time(), Timings.fireEventTime, kEventWindow);
}

bool CharacterControl::IsDealingDamage() const {
    return Within(engine::Time::time(), Timings.lastDamageDone, kEventWindow);
}

bool CharacterControl::IsManualReload() const {
    const int reload = AnimationTags::Get().Reload;
    const engine::Animator* animator = Animator();
    return LayerTag(animator, RifleLayer) == reload || LayerTag(animator, ReloadLayer) == reload;
}

// Asks the weapon, while IsManualReload goes by the animation. A weapon that needs ammunition and
// has none does not count as reloading, even if its own state says so.
bool CharacterControl::IsReloading() const {
    const WeaponControl* weapon = Weapon.Get();
    if (weapon == nullptr || !weapon->IsReloading()) return false;
    const game::Weapon* weaponTemplate = weapon->Weapon();
    return weaponTemplate == nullptr || !weaponTemplate->RequireAmmo || weapon->HasAnyAmmo();
}

bool CharacterControl::IsWeaponActiveAndVisible() const {
    const WeaponControl* weapon = Weapon.Get();
    return weapon != nullptr && weapon->gameObject().activeInHierarchy();
}

bool CharacterControl::IsAimingScope() const {
    const WeaponControl* weapon = Weapon.Get();
    return weapon != nullptr && weapon->IsScopeActive;
}

// Needs positive proof: without a template, an ammo requirement, an inventory or an entry in the
// slot the answer is false. Charges of 0 are not enough either, as long as HasAnyAmmo still finds
// some.
bool CharacterControl::IsOutOfAmmo() const {
    const WeaponControl* weapon = Weapon.Get();
    const game::Weapon* weaponTemplate = weapon != nullptr ? weapon->Weapon() : nullptr;
    const CharacterInventoryManager* inventory = Inventory.Get();
    if (weaponTemplate == nullptr || !weaponTemplate->RequireAmmo || inventory == nullptr) return false;
    const InventoryItemRef own = inventory->Equipment().Item(weaponTemplate->EquipmentSlot);
    return own != nullptr && own->Charges <= 0 && inventory->Equipment().IsEquipped(*weaponTemplate) &&
           !weapon->HasAnyAmmo();
}

void CharacterControl::EventFire(int option) {
    if (WeaponControl* weapon = Weapon.Get()) {
        weapon->OnFireStart(option);
        Timings.holdInputStart = engine::Time::time();
    }
}

// Goes to the equipped throwable, since a throw does not change the current weapon.
void CharacterControl::EventThrow(int option) {
    if (WeaponControl* throwable = Throwable().weapon.Get()) {
        throwable->OnFireStart(option);
        Timings.holdInputStart = engine::Time::time();
    }
}

void CharacterControl::EventMeleeFire(int /*option*/) {
    if (CharacterControl* target = Target.Get()) WeaponBash(*target);
}

// Strikes the target with the held weapon and knocks it over. Only a weapon whose config allows it
// and whose scope is not in use can do so, and a target already down or dead is left alone.
void CharacterControl::WeaponBash(CharacterControl& target) {
    WeaponControl* weapon = Weapon.Get();
    const game::Weapon* weaponTemplate = weapon != nullptr ? weapon->Weapon() : nullptr;
    if (weaponTemplate == nullptr || !weaponTemplate->Config.CanGoMelee || weapon->IsScopeActive) return;
    if (!CanBeBashed(target) || target.IsDead() || target.IsLayingDown()) return;
    if (AttackDecayAudioEffect* loop = weapon->AttackDecayLoopFX.Get()) loop->Stop();
    const float now = engine::Time::time();
    if (engine::Animator* animator = target.Animator()) {
        const AnimatorParameters& p = AnimatorParameters::Get();
        animator->SetTrigger(p.Knockback);
        // 0 if the target faces the striker within the given angle, 1 if not, so the knockback can
        // differ by side.
        animator->SetInteger(p.KnockbackType, Extensions::IsFacing(target, SpinePosition(), 45.0f) ? 0 : 1);
        animator->SetBool(p.KO, true);
    }
    // Both lie one second ahead, as end times and not as stamps of the blow.
    target.Timings.koTime = now + 1.0f;
    target.Timings.meleeVictimTime = now + 1.0f;
    target.Fields.meleeVictimSource = InstanceID;
    // Ends the strike and drops pending shots, so that none follows the blow.
    Flags.WeaponMelee = false;
    Fields.ManualFireShots = 0;
    if (ParticleFXSystem* effects = ParticleFXSystem::Instance())
        effects->Create(ParticleFXType::WeaponMelee, target.SpinePosition(), engine::Quaternion::Identity(),
                        nullptr, 1.0f);
}

void CharacterControl::EventCock() {
    WeaponControl* weapon = Weapon.Get();
    engine::AudioSource* source = weapon != nullptr ? weapon->AudioSource.Get() : nullptr;
    if (source != nullptr && weapon->AudioBolt != nullptr) weapon->AudioBolt->Play(*source);
}

void CharacterControl::EventEject() {
    if (WeaponControl* weapon = Weapon.Get()) weapon->OnEventEject();
}

void CharacterControl::EventInject() {
    if (WeaponControl* weapon = Weapon.Get()) weapon->OnEventInject();
}

void CharacterControl::EventMag(int option) {
    if (WeaponControl* weapon = Weapon.Get()) weapon->OnEventMag(option);
}

// Counterpart of the timed completion in Reload: only weapons with a ReloadTime of 0 or less
// finish here, so the two do not both load the same reload.
void CharacterControl::EventReloadFinish() {
    const WeaponControl* weapon = Weapon.Get();
    if (!IsUsing() && weapon != nullptr && weapon->ReloadTime <= 0.0f) StopReload(true);
}

// Resets the manual reload on the weapon and in the animator; no ammunition is loaded here.
void CharacterControl::EventReloadManualFinish() {
    WeaponControl* weapon = Weapon.Get();
    if (weapon == nullptr) return;
    weapon->NoAmmoManualReload = false;
    if (engine::Animator* animator = Animator())
        animator->SetBool(AnimatorParameters::Get().ReloadManual, false);
}

}  // namespace game
