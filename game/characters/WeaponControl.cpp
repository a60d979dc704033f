/*
 * Runs one weapon of a character through attacks, ammunition, reloads, dropping and reset. Awake
 * gathers components and Start builds the combo list and pools; both stop early without an Owner.
 * Fire sets up the animation and OnFireStart does the work of the attack, while OnPreattack and
 * OnPostAttack surround it with a warm-up and wind-down that share PreAttackStartTime and
 * IsPreAttackFinished. Charges and ammunition counts are not kept here but in the owner's
 * equipment entries, looked up afresh through OwnEntry and AmmoEntry. Settings come from Template,
 * with fallbacks when it holds no weapon.
 */
#include "game/characters/WeaponControl.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/AnimatorParameters.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/ICharacterLevel.h"
#include "game/core/CharacterProfile.h"
#include "game/core/Item.h"
#include "game/core/LayerMasks.h"
#include "game/core/Provider.h"
#include "game/effects/ParticleFXSystem.h"

namespace game {
namespace {

// SetVisible changes only renderers on this layer number.
constexpr int kWeaponLayer = 6;
// The least room reserved for Shells; how many are created is set by ProjectilePoolCount.
constexpr std::size_t kPoolCapacity = 20;
constexpr float kReloadEffectLifetime = 3.0f;
// Scales a random point inside the unit sphere, so it is the upper limit of a dropped copy's
// linear and angular speed, not a fixed value.
constexpr float kDropSpeed = 2.5f;

// The unit vector from `from` to `to`; zero when the two are (nearly) the same point.
engine::Vector3 DirectionBetween(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 delta = to - from;
    const float distance = delta.Magnitude();
    return distance > 1e-5f ? delta / distance : engine::Vector3::Zero();
}

}  // namespace

// Template is fetched first because Range(), used further down for the audio distance, reads the
// weapon's settings through it. The renderers are collected before the owner check, so a weapon
// without an owner still has them.
void WeaponControl::Awake() {
    localTransform = &transform();
    Template = GetComponent<TemplateBehavior>();
    renderer = GetComponent<engine::Renderer>();
    std::vector<engine::Renderer*> children;
    GetComponentsInChildren(children, true);
    renderers.assign(children.begin(), children.end());
    Rigidbody = GetComponent<engine::Rigidbody>();
    if (!MainRenderer) MainRenderer = renderer;
    if (!Owner) Owner = GetComponentInParent<CharacterControl>(true);
    if (!Owner) return;  // a world object, such as a dropped copy
    ManualPositionLocal = transform().localPosition();
    WeaponDamageComponent =
        GetComponent<IWeaponHit>();  // bound at start, once the owner's colliders are awake
    meleeCollider = GetComponent<engine::SphereCollider>();
    AudioSource = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = AudioSource.Get()) {
        source->spatialBlend = 1.0f;
        source->rolloffMode = engine::AudioRolloffMode::Linear;
        source->minDistance = 1.0f;
        source->maxDistance = Range().Max;
    }
    // Remembers the magazine's resting pose on the weapon. OnEventInject and UpdateMagazine bring
    // it back to this pose after a reload has carried it to a hand.
    if (engine::GameObject* mag = Mag.Get()) {
        MagPosition = mag->transform().localPosition();
        MagRotation = mag->transform().localRotation();
    }
}

void WeaponControl::Start() {
    CharacterControl* owner = Owner.Get();
    if (owner == nullptr) return;
    HasRenderer = static_cast<bool>(renderer);
    const game::Weapon* weapon = Weapon();
    const int comboCount = weapon != nullptr ? weapon->Config.ComboCount : 0;
    RandomActions.clear();
    RandomActionsStash.clear();
    RandomActions.reserve(static_cast<std::size_t>(std::max(comboCount, 0)));
    RandomActionsStash.reserve(RandomActions.capacity());
    // Actions are stored from 0; DrawComboAction adds 1 when it hands one out. A ComboCount of 3
    // stores 0, 1 and 2.
    for (int action = 0; action < comboCount; ++action)
        RandomActions.push_back(action);
    if (RecoilHitReaction) {
        engine::Animator* animator = owner->Animator();
        engine::Transform* bone = animator != nullptr ? animator->GetBoneTransform(RecoilHitBone) : nullptr;
        if (bone != nullptr) RecoilCollider = bone->GetComponentInChildren<engine::Collider>(true);
    }
    if (IWeaponHit* hit = WeaponDamageComponent.Get()) hit->Bind(*this);
    if (engine::Rigidbody* body = Rigidbody.Get()) RigidbodyConstraints = body->constraints();
    // The flash and the projectiles become siblings of the weapon rather than its children, so
    // switching the weapon off does not switch them off, and OnDestroy has to destroy them itself.
    engine::Transform* parent = transform().parent();
    if (MuzzleFlashTemplate != nullptr) {
        if (engine::GameObject* flash = MuzzleFlashTemplate->Instantiate(parent)) {
            flash->SetActive(false);
            MuzzleFlash = flash;
        }
    }
    Shells.reserve(std::max(kPoolCapacity, static_cast<std::size_t>(std::max(ProjectilePoolCount, 0))));
    if (Projectile != nullptr) {
        for (int i = 0; i < ProjectilePoolCount; ++i) {
            engine::GameObject* shell = Projectile->Instantiate(parent);
            if (shell == nullptr) break;
            shell->SetActive(false);
            IWeaponHit* hit = shell->GetComponent<IWeaponHit>();
            // Every projectile comes from the same template, so one without a hit component means
            // the rest would lack it too. The loop drops this copy and stops instead of logging
            // the same error for each.
            if (hit == nullptr) {
                engine::Log::Error("weapon '{}': its projectile has no hit component", gameObject().name());
                engine::Object::Destroy(shell);
                break;
            }
            hit->Bind(*this);
            Shells.emplace_back(hit);
        }
    }
    ReloadStart = false;
    if (ParticleFXSystem* effects = ParticleFXSystem::Instance())
        if (engine::AudioSource* source = AudioSource.Get())
            source->SetOutputAudioMixerGroup(effects->FXMixerGroup());
}

void WeaponControl::OnDestroy() {
    for (const engine::Handle<IWeaponHit>& shell : Shells)
        if (auto* hit = dynamic_cast<engine::Component*>(shell.Get()))
            engine::Object::Destroy(&hit->gameObject());
    engine::Object::Destroy(MuzzleFlash.Get());
}

// Gives null when there is no template behaviour or its template is another kind of item. The
// getters below rely on this and return a fallback, so callers need no check of their own.
const game::Weapon* WeaponControl::Weapon() const {
    const TemplateBehavior* behavior = Template.Get();
    return behavior != nullptr ? dynamic_cast<const game::Weapon*>(behavior->Template.get()) : nullptr;
}

int WeaponControl::Clip() const {
    const game::Weapon* weapon = Weapon();
    return weapon != nullptr ? weapon->Clip : 0;
}

FloatRange WeaponControl::Range() const {
    const game::Weapon* weapon = Weapon();
    return weapon != nullptr ? weapon->Config.Range : FloatRange{};
}

float WeaponControl::ComfortRange() const {
    const game::Weapon* weapon = Weapon();
    return weapon != nullptr ? weapon->Config.ComfortRange : 0.0f;
}

// The maximum range scaled for AI use: a Range.Max of 40 with an AIMaxRangeScale of 0.75 gives 30.
float WeaponControl::AIEngageRange() const {
    const game::Weapon* weapon = Weapon();
    return weapon != nullptr ? weapon->Config.Range.Max * weapon->Config.AIMaxRangeScale : 0.0f;
}

bool WeaponControl::IsWeaponMelee() const {
    return engine::Time::time() < weaponMeleeTime;
}

// True on the last step of the combo. With a ComboCount of 3, OnFireStart takes Combo through 1,
// 2, 3 and back to 1, and the step at 3 is the finisher.
bool WeaponControl::IsComboFinisher() const {
    const game::Weapon* weapon = Weapon();
    return weapon != nullptr && Combo == weapon->Config.ComboCount;
}

CharacterInventoryManager* WeaponControl::OwnerInventory() const {
    const CharacterControl* owner = Owner.Get();
    return owner != nullptr ? owner->Inventory.Get() : nullptr;
}

engine::Animator* WeaponControl::OwnerAnimator() const {
    const CharacterControl* owner = Owner.Get();
    return owner != nullptr ? owner->Animator() : nullptr;
}

// Finds the entry by the weapon's equipment slot, not by item identity, so the result is whatever
// that slot holds. Null when the weapon or the inventory is missing.
InventoryItemRef WeaponControl::OwnEntry() const {
    const game::Weapon* weapon = Weapon();
    const CharacterInventoryManager* inventory = OwnerInventory();
    if (weapon == nullptr || inventory == nullptr) return nullptr;
    return inventory->Equipment().Item(weapon->EquipmentSlot);
}

// Returns what sits in the ammo slot without checking that it fits this weapon; EnsureAmmoEquipped
// makes that check.
InventoryItemRef WeaponControl::AmmoEntry() const {
    const CharacterInventoryManager* inventory = OwnerInventory();
    return inventory != nullptr ? inventory->Equipment().Item(EquipmentSlot::Ammo) : nullptr;
}

// Searches the inventory rather than the ammo slot, so ammunition that is carried but not equipped
// counts. A weapon that requires no ammo gets false here, and CanReload then refuses it as well.
bool WeaponControl::HasAnyAmmo() const {
    const game::Weapon* weapon = Weapon();
    const CharacterInventoryManager* inventory = OwnerInventory();
    if (weapon == nullptr || !weapon->RequireAmmo || inventory == nullptr) return false;
    const InventoryItemRef ammo = inventory->GetAmmo(*weapon);
    return ammo != nullptr && ammo->Count > 0;
}

bool WeaponControl::CanReload() const {
    if (!HasAnyAmmo()) return false;
    const InventoryItemRef own = OwnEntry();
    if (Clip() == 0 || NoAmmoManualReload || own == nullptr) return true;
    // A partly used clip may be reloaded and a full one may not: with a Clip of 30, 12 charges
    // give true and 30 give false.
    return own->Charges != Clip();
}

// Concerns weapons that use up their own item when attacking, so it looks at the Count of the
// weapon's entry and not at charges or ammo. A missing entry counts as out.
bool WeaponControl::IsOutOfAmmoPerAttack() const {
    if (ConsumeItemPerAttack <= 0) return false;
    const InventoryItemRef own = OwnEntry();
    return own == nullptr || own->Count <= 0;
}

// True from UseStart until UseEndTime. A use begun at 12.0 with a duration of 1.5 lasts until just
// before 13.5; a duration of 0 never counts, because the end must lie after the start.
bool WeaponControl::IsUsing() const {
    const float now = engine::Time::time();
    return UseStartTime > 0.0f && UseEndTime > 0.0f && UseEndTime > UseStartTime && now < UseEndTime;
}

void WeaponControl::ConsumeCharges(int count) {
    // Stops at zero: 2 charges less 5 leaves 0, not -3.
    if (const InventoryItemRef own = OwnEntry()) own->Charges = std::max(0, own->Charges - count);
}

void WeaponControl::Play(const std::shared_ptr<AudioEvent>& sound) {
    engine::AudioSource* source = AudioSource.Get();
    if (sound != nullptr && source != nullptr) sound->Play(*source);
}

// Spawns at the weapon's position without its rotation. The effect is attached to the weapon only
// with FXTransformSetParent; otherwise it gets no parent.
void WeaponControl::CreateEffect(ParticleFXType type, float lifetime) {
    ParticleFXSystem* effects = ParticleFXSystem::Instance();
    if (type == ParticleFXType::None || effects == nullptr) return;
    effects->Create(type, transform().position(), engine::Quaternion::Identity(),
                    FXTransformSetParent ? &transform() : nullptr, lifetime);
}

// Draws without putting back, so each action comes up once before any is drawn a second time.
// Drawn actions wait in RandomActionsStash and refill the list when it runs out; the last of one
// round may therefore be the first of the next. The result is 1-based, and is 1 when there are no
// actions at all.
int WeaponControl::DrawComboAction() {
    if (RandomActions.empty()) {
        RandomActions.insert(RandomActions.end(), RandomActionsStash.begin(), RandomActionsStash.end());
        RandomActionsStash.clear();
    }
    if (RandomActions.empty()) return 1;
    const int index = engine::Random::Range(0, static_cast<int>(RandomActions.size()));
    const int action = RandomActions[static_cast<std::size_t>(index)];
    RandomActions.erase(RandomActions.begin() + index);
    RandomActionsStash.push_back(action);
    return action + 1;
}

void WeaponControl::Fire(bool /*targetOnly*/) {
    CharacterControl* owner = Owner.Get();
    if (owner == nullptr || IsInFlight()) return;
    if (owner->IsSprinting()) owner->StopSprint();
    const int action = DrawComboAction();
    if (engine::Animator* animator = owner->Animator()) {
        const AnimatorParameters& p = AnimatorParameters::Get();
        animator->SetInteger(p.RandomInt, action);
        // This is the step left by the last OnFireStart, or 0 after OnActivate, since Fire itself
        // does not advance Combo.
        animator->SetInteger(p.Combo, Combo);
        animator->SetFloat(p.Random, engine::Random::Value());
    }
    if (IWeaponHit* hit = WeaponDamageComponent.Get())
        hit->StartSwing(engine::Time::time(), static_cast<int>(engine::Time::FrameCount()));
    const InventoryItemRef own = OwnEntry();
    // Requests a reload once the charges are used up. The Clip test keeps weapons without a clip,
    // whose charges may simply stay at 0, from entering a reload.
    if (own != nullptr && own->Charges <= 0 && Clip() > 0) SetReloading(true);
}

// Clears the last attack's hit records, stamps the times, advances the combo and then settles the
// directions. aimDirection must be set before targetDirection, which falls back to it when there
// is no target.
void WeaponControl::OnFireStart(int /*option*/) {
    CharacterControl* owner = Owner.Get();
    if (owner == nullptr) return;
    engine::Log::Info("'{}' fires {}", owner->gameObject().name(), gameObject().name());
    const float now = engine::Time::time();
    HitPositions.clear();
    HitNormal.clear();
    owner->Timings.fireEventTime = now;
    if (WeaponType == game::WeaponType::Melee) owner->Timings.meleeTime = now;
    const game::Weapon* weapon = Weapon();
    ++Combo;
    // Wraps to 1, not 0, because 0 is kept for a weapon that has not attacked since it was
    // activated. Without a weapon template the limit is 0 and Combo stays at 1.
    if (Combo > (weapon != nullptr ? weapon->Config.ComboCount : 0)) Combo = 1;
    IsManualAimRayCastHit = false;
    // Without a barrel the attack follows the owner's facing. With a barrel it points from the
    // barrel to the aim target, except in manual aim, where the aimDirection already set is left
    // alone.
    if (!Barrel) {
        aimDirection = owner->transform().forward();
    } else if (!IsManualAim) {
        aimDirection = DirectionBetween(owner->Fields.BarrelPosition, owner->AimTarget());
    }
    const CharacterControl* target = owner->Target.Get();
    targetDirection =
        target != nullptr ? DirectionBetween(owner->SpinePosition(), target->SpinePosition()) : aimDirection;
    fireAccuracy = 1.0f;
    CreateEffect(FXType, 1.0f);
    Play(AudioFire);
    if (ConsumeItemPerAttack > 0) {
        const InventoryItemRef own = OwnEntry();
        if (CharacterInventoryManager* inventory = OwnerInventory(); own != nullptr && inventory != nullptr)
            inventory->RemoveCount(own, 1);
    }
}

// Returns true when the attack may go ahead and is meant to be called repeatedly until then. With
// a PreAttackDelay of 0.5, a first call at 10.0 starts the warm-up and returns false, and calls
// from about 10.5 on return true. No delay, no owner or a fire event already under way skips the
// wait.
bool WeaponControl::OnPreattack() {
    CharacterControl* owner = Owner.Get();
    if (AttackDecayAudioEffect* loop = AttackDecayLoopFX.Get()) loop->Play();
    if (PreAttackDelay <= 0.0f || owner == nullptr || owner->IsFireEvent()) {
        PreAttackStartTime = 0.0f;
        return true;
    }
    const float now = engine::Time::time();
    // Zero marks a warm-up that has not begun, so the trigger and sound are given once and not on
    // every call while waiting.
    if (PreAttackStartTime == 0.0f) {
        PreAttackStartTime = now;
        if (engine::Animator* animator = owner->Animator())
            animator->SetTrigger(AnimatorParameters::Get().PreAttack);
        Play(AudioPreattack);
    }
    if (now - PreAttackStartTime < PreAttackDelay) return false;
    // The seed and recoil below belong to the moment the warm-up ends; this flag keeps later calls
    // from repeating them.
    if (IsPreAttackFinished) return true;
    PreAttackSeed = engine::Random::Range(-120.0f, 120.0f);
    owner->Recoil(PreAttackRecoilAmmount);
    IsPreAttackFinished = true;
    return true;
}

// Winds down in two stages, usually over several frames. First, when the last shot is older than
// AudioDecayStopDelay and the owner is not shooting, the loop is told to stop. The closing
// animation, sound and recoil wait until that loop has actually ended.
void WeaponControl::OnPostAttack() {
    CharacterControl* owner = Owner.Get();
    if (owner == nullptr) return;
    AttackDecayAudioEffect* loop = AttackDecayLoopFX.Get();
    const float now = engine::Time::time();
    if (now - owner->Timings.lastFire > AudioDecayStopDelay && IsPreAttackFinished && !owner->IsShooting()) {
        PreAttackStartTime = 0.0f;
        if (loop != nullptr) loop->IsStopped = true;
    }
    if (!IsPreAttackFinished || loop == nullptr || loop->IsLoop || loop->IsPlaying) return;
    PreAttackStartTime = 0.0f;
    // Clearing the flag makes the closing steps run once and lets the next OnPreattack give its
    // seed and recoil again.
    IsPreAttackFinished = false;
    if (engine::Animator* animator = owner->Animator())
        animator->SetTrigger(AnimatorParameters::Get().PostAttack);
    Play(AudioPostattack);
    loop->Stop();
    owner->Recoil(PostAttackRecoilAmmount);
}

void WeaponControl::OnReload() {
    // ReloadStart lets repeated calls during one reload create the effect only once; ReloadClip,
    // ReloadOne and OnDeactivate clear it. With FXReloadOnTrigger the effect is left to the moment
    // the charges are filled.
    if (!ReloadStart && ReloadFXType != ParticleFXType::None) {
        ReloadStart = true;
        if (!FXReloadOnTrigger) CreateEffect(ReloadFXType, kReloadEffectLifetime);
    }
    SetReloading(true);
}

bool WeaponControl::Accepts(const InventoryItem& ammo) const {
    const game::Weapon* weapon = Weapon();
    if (weapon == nullptr) return false;
    return std::ranges::any_of(weapon->Ammo, [&](const std::shared_ptr<game::Item>& accepted) {
        return accepted != nullptr && accepted->id == ammo.Id;
    });
}

void WeaponControl::EnsureAmmoEquipped() {
    const InventoryItemRef ammo = AmmoEntry();
    // Keeps ammunition already in the slot if the weapon accepts it, so a reload does not swap one
    // usable kind for another.
    if (ammo == nullptr || !Accepts(*ammo)) EquipAmmo();
}

// Empties the ammo slot for a weapon that needs none, so ammunition of the previous weapon does
// not stay equipped. Otherwise it equips what the inventory offers, which may be nothing, so
// callers must look at AmmoEntry again afterwards.
void WeaponControl::EquipAmmo() {
    const game::Weapon* weapon = Weapon();
    CharacterInventoryManager* inventory = OwnerInventory();
    if (weapon == nullptr || inventory == nullptr) return;
    if (!weapon->RequireAmmo) {
        inventory->Equipment().UnEquipSlot(EquipmentSlot::Ammo);
        return;
    }
    inventory->Equipment().SetItem(EquipmentSlot::Ammo, inventory->GetAmmo(*weapon));
}

void WeaponControl::ReloadClip() {
    ReloadStart = false;
    const game::Weapon* weapon = Weapon();
    CharacterInventoryManager* inventory = OwnerInventory();
    if (weapon == nullptr || inventory == nullptr) return;
    const InventoryItemRef own = OwnEntry();
    if (weapon->RequireAmmo) {
        EnsureAmmoEquipped();
        const InventoryItemRef ammo = AmmoEntry();
        if (own == nullptr || ammo == nullptr) return;
        // Charges still in the clip are pooled with the ammo, so none are lost. With 5 charges, 40
        // ammo and a Clip of 30, the pool is 45: the clip gets 30 and 15 remain. With only 10 ammo
        // the pool is 15, so the clip gets 15 and the ammo drops to 0.
        const int pool = std::max(own->Charges, 0) + std::max(ammo->Count, 0);
        const int charges = std::min(pool, weapon->Clip);
        ammo->Count = pool - charges;
        // The count was written directly, so an entry that has reached 0 still has to be passed to
        // the inventory.
        if (ammo->Count <= 0) inventory->RemoveCount(ammo, 1);
        own->Charges = charges;
    } else if (own != nullptr) {
        own->Charges = weapon->Clip;
    }
    if (FXReloadOnTrigger) CreateEffect(ReloadFXType, kReloadEffectLifetime);
}

// Adds a single charge, for weapons loaded round by round. With a Clip of 6, 2 charges and 10
// ammo, one call leaves 3 charges and 9 ammo. A full weapon takes nothing but still clears
// ReloadStart and may show the effect.
void WeaponControl::ReloadOne() {
    const CharacterControl* owner = Owner.Get();
    const game::Weapon* weapon = Weapon();
    CharacterInventoryManager* inventory = OwnerInventory();
    if (owner == nullptr || owner->IsUsing() || weapon == nullptr || inventory == nullptr) return;
    const InventoryItemRef own = OwnEntry();
    if (weapon->RequireAmmo) {
        if (own == nullptr) return;
        if (own->Charges < weapon->Clip) {
            // Marks a reload that began from empty. While this is set, CanReload stays true as
            // long as any ammo is carried, whatever the charges.
            if (own->Charges <= 0) NoAmmoManualReload = true;
            EnsureAmmoEquipped();
            const InventoryItemRef ammo = AmmoEntry();
            if (ammo == nullptr) return;
            if (ammo->Count <= 0) {
                inventory->RemoveCount(ammo, 1);
            } else {
                --ammo->Count;
                own->Charges = std::min(std::max(own->Charges, 0) + 1, weapon->Clip);
                if (ammo->Count <= 0) inventory->RemoveCount(ammo, 1);
            }
        }
    } else if (own != nullptr) {
        own->Charges = std::min(own->Charges + 1, weapon->Clip);
    }
    ReloadStart = false;
    if (FXReloadOnTrigger) CreateEffect(ReloadFXType, kReloadEffectLifetime);
}

void WeaponControl::OnEventEject() {
    if (engine::GameObject* mag = Mag.Get()) mag->SetActive(false);
    Play(AudioEject);
}

// Moves the magazine into a hand, the right one for option 1 and the left for any other value, and
// places it with the offsets from the reload settings. If the hand bone is missing it keeps its
// parent but still takes the offsets.
void WeaponControl::OnEventMag(int option) {
    engine::GameObject* mag = Mag.Get();
    engine::Animator* animator = OwnerAnimator();
    if (mag == nullptr || animator == nullptr) return;
    mag->SetActive(true);
    const engine::HumanBodyBones hand =
        option == 1 ? engine::HumanBodyBones::RightHand : engine::HumanBodyBones::LeftHand;
    if (engine::Transform* bone = animator->GetBoneTransform(hand)) mag->transform().SetParent(bone, false);
    if (const game::Weapon* weapon = Weapon())
        mag->transform().SetLocalPositionAndRotation(weapon->Config.ReloadConfig.MagReloadPosition,
                                                     weapon->Config.ReloadConfig.MagReloadRotation);
    Play(AudioMag);
}

void WeaponControl::OnEventInject() {
    if (engine::GameObject* mag = Mag.Get()) {
        mag->SetActive(true);
        // Returns the magazine to the weapon from where the hand holds it. Without smooth
        // transition it snaps to the resting pose; with it, the pose is left as it is and
        // UpdateMagazine moves it home over the next frames.
        mag->transform().SetParent(&transform(), true);
        const game::Weapon* weapon = Weapon();
        if (weapon == nullptr || !weapon->Config.ReloadConfig.SmoothMagTransition)
            mag->transform().SetLocalPositionAndRotation(MagPosition, MagRotation);
    }
    Play(AudioInject);
}

void WeaponControl::UpdateMagazine() {
    engine::GameObject* mag = Mag.Get();
    const game::Weapon* weapon = Weapon();
    if (mag == nullptr || weapon == nullptr) return;
    const ReloadConfig& reload = weapon->Config.ReloadConfig;
    // An empty weapon shows no magazine, but not during a reload, when the animation events decide
    // whether it is visible.
    if (reload.MagRequiresLoad && !IsReloading()) {
        const InventoryItemRef own = OwnEntry();
        if (own != nullptr && own->Charges < 1) mag->SetActive(false);
    }
    engine::Transform& magTransform = mag->transform();
    // Only a magazine attached to the weapon is moved; one still in a hand follows that hand.
    if (!reload.SmoothMagTransition || magTransform.parent() != &transform()) return;
    const float dt = engine::Time::DeltaTime();
    magTransform.SetLocalPosition(engine::Vector3::MoveTowards(magTransform.localPosition(), MagPosition,
                                                               reload.MagPositionTransitionSpeed * dt));
    const engine::Quaternion rotation = magTransform.localRotation();
    const float step = reload.MagRotationTransitionSpeed * dt;
    // Snaps when the rotations practically match or the rest fits in this frame's step; a speed of
    // 90 over 0.02 s gives a step of 1.8. The absolute value is needed because a quaternion and
    // its negative are the same rotation.
    if (std::abs(engine::Quaternion::Dot(rotation, MagRotation)) > 0.999999f ||
        engine::Quaternion::Angle(rotation, MagRotation) <= step)
        magTransform.SetLocalRotation(MagRotation);
    else
        magTransform.SetLocalRotation(engine::Quaternion::RotateTowards(rotation, MagRotation, step));
}

// The manual aim hit is valid for one update only, so it is cleared here and has to be set again
// by whoever aims.
void WeaponControl::OnUpdate() {
    AimRayCastHit = engine::Vector3::Zero();
    IsManualAimRayCastHit = false;
    UpdateMagazine();
    OnPostAttack();
}

void WeaponControl::Death() {
    CharacterControl* owner = Owner.Get();
    IsScopeActive = false;
    IsManualAim = false;
    const game::Weapon* weapon = Weapon();
    if (weapon != nullptr && weapon->Config.DropOnDeath) {
        lastParent = transform().parent();
        // The copy is a world object: it must come up without this weapon's owner.
        const engine::Handle<CharacterControl> held = Owner;
        // The owner is taken off only while the copy is made and put back straight after, because
        // the rest of the weapon's life, including OnReset, still needs it.
        Owner.Reset();
        engine::GameObject* copy = engine::Object::Instantiate(gameObject());
        Owner = held;
        if (copy != nullptr) {
            copy->transform().SetParent(nullptr, true);
            copy->transform().SetPositionAndRotation(transform().position(), transform().rotation());
            if (engine::Rigidbody* body = copy->GetComponent<engine::Rigidbody>()) {
                body->SetVelocity(engine::Random::InsideUnitSphere() * kDropSpeed);
                body->SetAngularVelocity(engine::Random::InsideUnitSphere() * kDropSpeed);
            }
        }
        // Must follow the copying, since it switches this object off and the copy is to be taken
        // from the active weapon.
        OnDeactivate();
        if (copy != nullptr) {
            // The level takes charge of the dropped copy. With no level to hold it, the copy is
            // destroyed so it does not stay in the scene unowned.
            if (ICharacterLevel* level = Provider<ICharacterLevel>::Get())
                level->AddUnparentedObject(*copy);
            else
                engine::Object::Destroy(copy);
        }
    } else if (engine::Collider* collider = meleeCollider.Get()) {
        collider->SetEnabled(false);
    }
    if (owner != nullptr) owner->Timings.fireEventTime = engine::Time::time();
    if (AttackDecayAudioEffect* loop = AttackDecayLoopFX.Get()) loop->IsStopped = true;
}

// Undoes Death for a character that is used again: the melee collider comes back as a solid one,
// the body goes back to being kinematic with the constraints saved in Start, and the weapon
// returns to the parent it had when it was dropped.
void WeaponControl::OnReset() {
    if (engine::Collider* collider = meleeCollider.Get()) {
        collider->SetEnabled(true);
        collider->SetIsTrigger(false);
    }
    if (engine::Rigidbody* body = Rigidbody.Get()) {
        body->SetUseGravity(false);
        body->SetConstraints(RigidbodyConstraints);
        body->SetIsKinematic(true);
        body->SetDetectCollisions(true);
    }
    if (engine::Transform* parent = lastParent.Get()) transform().SetParent(parent, true);
    SetEnabled(true);
    if (auto* hit = dynamic_cast<engine::Behaviour*>(WeaponDamageComponent.Get())) hit->SetEnabled(true);
}

void WeaponControl::OnActivate() {
    Combo = 0;
    gameObject().SetActive(true);
    // A held weapon's body should not collide with things; one in flight keeps its collision.
    if (engine::Rigidbody* body = Rigidbody.Get(); body != nullptr && !IsInFlight())
        body->SetDetectCollisions(false);
    const CharacterControl* owner = Owner.Get();
    // The draw sound is left out for weapons without an owner and for owners that are dead or
    // marked as permanently dead.
    const bool silent = owner == nullptr || owner->IsDead() ||
                        (owner->CharacterProfile != nullptr && owner->CharacterProfile->IsPermanentDeath);
    if (!silent) Play(AudioActivate);
    if (AttackDecayAudioEffect* loop = AttackDecayLoopFX.Get()) {
        const game::Weapon* weapon = Weapon();
        loop->SetRange(1.0f, Range().Max + (weapon != nullptr ? weapon->Config.ExtraAudioDistance : 0.0f));
    }
}

void WeaponControl::OnDeactivate() {
    if (AttackDecayAudioEffect* loop = AttackDecayLoopFX.Get()) loop->IsStopped = true;
    gameObject().SetActive(false);
    // A magazine in a hand is not a child of the weapon, so switching the weapon off would leave
    // it showing.
    if (engine::GameObject* mag = Mag.Get(); mag != nullptr && mag->transform().parent() != &transform())
        mag->SetActive(false);
    ReloadStart = false;
    SetReloading(false);
}

// Gives the offset from the source to the target's head for melee or spine otherwise. It is not
// normalized, so its length is the distance.
engine::Vector3 WeaponControl::AimPrediction(const CharacterControl& target,
                                             const CharacterControl& source) const {
    const engine::Vector3 aim =
        WeaponType == game::WeaponType::Melee ? target.HeadPosition() : target.SpinePosition();
    return aim - source.Fields.position;
}

// Tells whether something solid lies along the barrel, such as a wall the weapon is pushed into. A
// check distance of 0 or less turns the test off, and a zero barrel direction is refused because
// it cannot be normalized.
bool WeaponControl::HasBarrelCollision() const {
    const game::Weapon* weapon = Weapon();
    const CharacterControl* owner = Owner.Get();
    if (weapon == nullptr || owner == nullptr) return false;
    const float distance = weapon->Config.BarrelCollisionCheckDistance;
    if (distance <= 0.0f) return false;
    const engine::Vector3 forward = owner->Fields.BarrelForward;
    if (forward.SqrMagnitude() <= 1e-10f) return false;
    // Starts behind the barrel and sweeps forward to it: with a distance of 0.6 the ray begins 0.6
    // back and ends at BarrelPosition. Starting at the barrel itself could miss a wall it is
    // already inside.
    const engine::Ray ray(owner->Fields.BarrelPosition - forward.Normalized() * distance, forward);
    std::array<engine::RaycastHit, 20> hits{};
    const int count = engine::Physics::SphereCastNonAlloc(
        ray, 0.05f, hits, distance, LayerMasks::RaycastSolidMask, engine::QueryTriggerInteraction::Ignore);
    return std::any_of(hits.begin(), hits.begin() + count,
                       [](const engine::RaycastHit& hit) { return hit.collider != nullptr; });
}

// A hidden weapon still casts its shadow. The weapon's own renderer stands for the whole set: if
// it already has the wanted mode, the others are not looked at.
void WeaponControl::SetVisible(bool visible) {
    const engine::Renderer* own = renderer.Get();
    if (own == nullptr) return;
    const engine::ShadowCastingMode mode =
        visible ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::ShadowsOnly;
    if (own->shadowCastingMode == mode) return;
    for (const engine::Handle<engine::Renderer>& handle : renderers) {
        engine::Renderer* each = handle.Get();
        if (each != nullptr && each->gameObject().layer() == kWeaponLayer && each->shadowCastingMode != mode)
            each->shadowCastingMode = mode;
    }
}

void WeaponControl::UseStart(const Item& item) {
    const float now = engine::Time::time();
    IsUsed = false;
    UseStartTime = now;
    // Both times are also copied to the owner, so the character and the weapon agree on when the
    // use ends.
    UseEndTime = now + item.UseDuration;
    if (CharacterControl* owner = Owner.Get()) {
        owner->Timings.useStartTime = UseStartTime;
        owner->Timings.useEndTime = UseEndTime;
    }
}

// Fills the owner's hit reaction as if the weapon had struck its holder: a random force within
// RecoilHitAmmount, directed backwards along the weapon. It acts at the bone collider found in
// Start, or at the weapon's position if none was found.
void WeaponControl::RecoilHitReact() {
    CharacterControl* owner = Owner.Get();
    if (!RecoilHitReaction || owner == nullptr) return;
    owner->Timings.lastRecoil = engine::Time::time();
    const engine::Collider* collider = RecoilCollider.Get();
    HitReactionData& reaction = owner->Fields.HitReactionData;
    reaction.Collider = RecoilCollider;
    reaction.Force =
        -transform().forward() * engine::Random::Range(RecoilHitAmmount.minValue, RecoilHitAmmount.maxValue);
    reaction.Point = collider != nullptr ? collider->transform().position() : transform().position();
}

}  // namespace game
