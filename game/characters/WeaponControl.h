#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/assets/Blueprint.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/characters/IWeaponHit.h"
#include "game/core/AudioEvent.h"
#include "game/core/EquipmentSlot.h"
#include "game/core/FloatRange.h"
#include "game/core/InventoryItem.h"
#include "game/core/ParticleFXType.h"
#include "game/core/RangedFloat.h"
#include "game/core/TemplateBehavior.h"
#include "game/core/TransformState.h"
#include "game/core/Weapon.h"
#include "game/core/WeaponClass.h"
#include "game/core/WeaponSubType.h"
#include "game/core/WeaponType.h"
#include "game/effects/AttackDecayAudioEffect.h"
#include "platform/ik/LimbIK.h"

namespace game {

class CharacterControl;
class CharacterInventoryManager;
class Item;
struct DamageInfo;

// One weapon a character carries: a firearm, melee weapon, throwable, healing or tool item under the
// character, with its authored numbers here and in its Weapon template (the TemplateBehavior beside it).
// The character keeps one weapon current and calls the operations below from its update, its input, its
// decisions and the animation events; the kinds of weapon (firearm, melee, thrown, utility) replace them and
// call the base first.
class WeaponControl : public engine::Behaviour {
public:
    // Identity and ordering.
    game::WeaponType WeaponType = game::WeaponType::Melee;
    game::WeaponSubType WeaponSubType = game::WeaponSubType::None;
    game::WeaponClass WeaponClass = game::WeaponClass::None;
    std::string CurrentAmmo;  // authored label
    int Priority = 0;         // the character sorts its weapons ascending by it

    // Links.
    engine::Handle<CharacterControl> Owner;  // the nearest character among the parents when not authored
    engine::Handle<TemplateBehavior> Template;
    engine::Handle<engine::Transform> localTransform;
    engine::Handle<engine::Renderer> renderer, MainRenderer;
    std::vector<engine::Handle<engine::Renderer>> renderers;
    engine::Handle<engine::Rigidbody> Rigidbody;
    engine::Handle<IWeaponHit> WeaponDamageComponent;  // the own hit component, when there is one
    engine::Handle<engine::Collider> meleeCollider;
    engine::Handle<engine::AudioSource> AudioSource;
    engine::Handle<engine::Transform>
        Barrel;  // the muzzle; with it the weapon aims at the owner's aim target
    engine::Handle<engine::Transform> Grip, ArmIK, RightHandIK, GoalIK, HintIK, HandRotationTransform;
    bool HandRotation = false;
    engine::HumanBodyBones HandRotationBone = engine::HumanBodyBones::RightHand;
    engine::Handle<engine::GameObject> Mag;
    engine::Vector3 MagPosition;
    engine::Quaternion MagRotation;
    std::shared_ptr<engine::Blueprint> Projectile;  // the pooled projectile; its root holds a hit component
    std::shared_ptr<engine::Blueprint> MuzzleFlashTemplate;
    engine::Handle<engine::GameObject> MuzzleFlash;  // run-time instance, inactive until a shot
    std::vector<engine::Handle<IWeaponHit>> Shells;  // run-time projectile pool
    engine::Handle<engine::Transform> lastParent;
    engine::Handle<engine::Collider> RecoilCollider;
    std::vector<engine::Vector3> HitPositions, HitNormal;

    // Firing, ammunition and timing.
    float ShotDelay = 0.0f;
    float PreAttackDelay = 0.0f;
    float ReloadTime = 0.0f;
    float AnimatorRateOfFire = 1.0f;
    float CharMovementSpeedScale = 1.0f;
    float CharAimingSpeedScale = 0.75f;
    float CharAimingWalkAnimationScale = 0.5f;
    float CharDealDamageSpeedScale = 0.75f;
    float WeaponIKSpeedScale = 1.0f;
    int BulletsPerShot = 1;
    int ConsumeChargesPerBullet = 1;
    int ConsumeChargesPerFire = 0;
    int ConsumeItemPerAttack = 0;
    int ManualFireShots = 1;
    float BonusCritChance = 0.0f;
    int ProjectilePoolCount = 0;
    bool NoAmmoManualReload = false;
    bool ReloadByOne = false;
    bool ReloadStart = false;

    // Recoil, scatter and aim gates.
    bool RecoilHitReaction = false;
    engine::HumanBodyBones RecoilHitBone = engine::HumanBodyBones::RightShoulder;
    RangedFloat RecoilHitAmmount;
    bool RecoildCurveActive = false;
    engine::AnimationCurve RecoilCurve;
    float PreAttackRecoilAmmount = 0.0f;
    float PostAttackRecoilAmmount = 0.0f;
    RangedFloat AttackRecoilAmmount;
    RangedFloat OnFireAttackRecoilAmmount;
    float ScatterRadius = 1.5f;
    engine::Vector3 ScatterAmount{1.0f, 1.0f, 1.0f};
    float RequiredAimingDirection = 0.99f;
    float AllowedTargetFacingAngle = 45.0f;
    float AimYMaxAngle = 15.0f;

    // Aiming and scope, as the character reads them.
    bool HipFireMode = false;
    bool IsLeftHanded = false;
    bool HasScope = false;
    float ScopeFOV = 0.0f;  // 0: aimed by hand
    bool IsScopeActive = false;
    bool IsManualAim = false;
    bool ManualPositon = false;
    engine::Vector3 ManualPositionLocal;
    engine::Vector3 ScopeRotation;  // the scope's turn off the aim, degrees
    engine::Vector3 ScopeDelta;     // scope drag of the last input sample, consumed by the look step
    engine::Vector3 LastScopeDelta;

    // How the character's inverse kinematics holds, aims and reloads the weapon.
    std::shared_ptr<game::TransformState>
        TransformState;  // with it, the left hand keeps no rotation of its own
    float LimbIKMaintainRotation = 1.0f;
    engine::Vector3 AimOffset, AimOffsetRest;  // added to the aim point while aimed, and at rest
    bool AimIK = false;                        // the arm aims the weapon
    bool AttackAimIK = false;                  // ... while the owner is shooting
    bool NoAimLookIK = false;
    bool LookIK = true;
    bool ArmIKAtSprint = true, ArmIKAtRest = true, ArmIKAtRestOnlyFrenzy = false;
    bool AimAtRest = false;
    float AimAtRestWeight = 0.0f;
    platform::LimbBendModifier LimbIKBendModifier = platform::LimbBendModifier::Arm;
    engine::Vector3 AimIKAxis{0.0f, 0.0f, 1.0f};
    engine::Vector3 AimHipFireAngle{-25.0f, 0.0f, 0.0f},
        AimScopeFireAngle{25.0f, 0.0f, 0.0f};  // Euler degrees
    bool ReloadIKActive = false, ReloadManualIK = false, ReloadIKLookAt = false,
         ReloadIKLookAtForward = false, ReloadIKLookAtCurve = false, ReloadLookIK = false,
         ReloadAimIK = false, ReloadSwapHand = false;
    engine::Vector3 ReloadSwapAltPosition;
    engine::AnimationCurve ReloadIKGoalAmmount, ReloadIKGoalTotalAmmount;  // over the reload's progress 0..1
    bool IsSwapped = false;                                                // reloading in the other hand

    // Sounds and effects.
    std::shared_ptr<AudioEvent> AudioFire, AudioActivate, AudioBolt, AudioUse, AudioEject, AudioInject,
        AudioMag, AudioPreattack, AudioPostattack, ScopeActivate;
    ParticleFXType FXType = ParticleFXType::None;
    ParticleFXType ReloadFXType = ParticleFXType::None;
    bool FXTransformSetParent = false;
    bool FXReloadOnTrigger = false;
    engine::Handle<AttackDecayAudioEffect> AttackDecayLoopFX;
    float AudioDecayStopDelay = 1.0f;
    bool BoltAction = false;
    FloatRange BoltActionDelay;
    bool IsBoltUsed = false;
    float BoltUseTime = 0.0f;

    // Run-time state.
    int Combo = 0;
    std::vector<int> RandomActions, RandomActionsStash;
    engine::Vector3 targetDirection, aimDirection;
    float fireAccuracy = 1.0f;
    float PreAttackStartTime = 0.0f;
    bool IsPreAttackFinished = false;
    float PreAttackSeed = 0.0f;
    float weaponMeleeTime = 0.0f;
    float UseStartTime = 0.0f, UseEndTime = 0.0f;
    bool IsUsed = false;
    bool Aiming = false;
    bool HasRenderer = false;
    bool IsManualAimRayCastHit = false;
    engine::Vector3 AimRayCastHit;
    engine::RigidbodyConstraints RigidbodyConstraints = engine::RigidbodyConstraints::None;

    static void Fields(engine::FieldTable<WeaponControl>& t) { BaseFields(t); }
    // The authored fields of every kind of weapon; a kind's own Fields calls it first.
    template <class T>
    static void BaseFields(engine::FieldTable<T>& t);

    void Awake() override;
    void Start() override;
    // The projectiles and the muzzle flash go with the weapon, wherever they are.
    void OnDestroy() override;

    // Queries.
    // The weapon template of the TemplateBehavior beside it; nullptr when it holds none.
    const game::Weapon* Weapon() const;
    int Clip() const;
    FloatRange Range() const;
    float ComfortRange() const;
    bool HasManualAim() const { return ScopeFOV == 0.0f; }
    // The head may look along the aim / the arm may aim the weapon: the owner upright, not burning,
    // crawling, throwing or reloading by hand, no weapon bash, and no reload without reload IK.
    bool HasLookIK() const;
    bool HasWeaponIK() const;
    // Offsets from the owner along its facing (pitch and roll left out): to the range's end 1 m up, and to
    // the range's start 1 m down.
    engine::Vector3 LookIKForward() const;
    engine::Vector3 LookIKDown() const;
    bool IsWeaponMelee() const;
    bool IsComboFinisher() const;
    bool HasAnyAmmo() const;
    bool CanReload() const;
    bool IsOutOfAmmoPerAttack() const;
    bool IsUsing() const;
    // A carried weapon out of its owner's hand: thrown, it flies on its own body until it comes back.
    bool IsInFlight() const { return Owner && transform().parent() == nullptr; }
    virtual float AIEngageRange() const;
    // An automatic firearm: a press within its shot delay loses the pending shots, and it may open fire
    // on a target within bash reach.
    virtual bool IsAutomaticFirearm() const { return false; }
    virtual bool IsReloading() const { return m_isReloading; }
    virtual void SetReloading(bool value) { m_isReloading = value; }

    // Operations the character calls.
    virtual void Revive() {}
    virtual void SetInitialPosition() {}
    virtual void OnReset();
    virtual void Death();
    virtual void Fire(bool targetOnly);
    virtual void OnActivate();
    // The aim point relative to `source`; zero for no prediction.
    virtual engine::Vector3 AimPrediction(const CharacterControl& target,
                                          const CharacterControl& source) const;
    virtual void OnAbort() {}
    virtual void OnDeactivate();
    virtual void OnFireStart(int option);
    virtual void OnReload();
    virtual void OnRoundOver() {}
    virtual void OnTakeDamage(const DamageInfo& info) { (void)info; }
    virtual bool OnPreattack();
    virtual void OnPostAttack();
    virtual void OnAutoFire() {}
    virtual void OnUpdate();
    virtual void OnUseItem() { RecoilHitReact(); }
    // A completed reload: the clip filled from the ammunition entry, or one more round loaded.
    void ReloadClip();
    void ReloadOne();
    // Takes `count` charges from the weapon's own entry, never below 0.
    void ConsumeCharges(int count);
    // The owner's entry of the weapon template's slot, and of the ammunition slot; nullptr when absent.
    InventoryItemRef OwnEntry() const;
    InventoryItemRef AmmoEntry() const;
    void OnEventEject();
    void OnEventInject();
    void OnEventMag(int option);
    void EquipAmmo();
    bool HasBarrelCollision() const;
    void SetVisible(bool visible);
    void OnScopeActivate() {}
    void UseStart(const Item& item);
    void RecoilHitReact();

protected:
    engine::Animator* OwnerAnimator() const;
    CharacterInventoryManager* OwnerInventory() const;
    // The fire and reload effects: at the weapon, following it when FXTransformSetParent.
    void CreateEffect(ParticleFXType type, float lifetime);
    void Play(const std::shared_ptr<AudioEvent>& sound);

private:
    // The combo-action bag: an action not drawn since the last refill, as 1 + its number; 1 for an empty bag.
    int DrawComboAction();
    // Puts the owner's ammunition for this weapon in the ammunition slot when the slot is empty or holds
    // ammunition the weapon does not take.
    void EnsureAmmoEquipped();
    bool Accepts(const InventoryItem& ammo) const;
    void UpdateMagazine();
    // Makes the dropped copy a pickup of this weapon: the player's goes away at revival, an opponent's
    // carries its entry out of the opponent's inventory.
    void MakePickup(engine::GameObject& copy);

    bool m_isReloading = false;
};

template <class T>
void WeaponControl::BaseFields(engine::FieldTable<T>& t) {
    t.Add("WeaponType", &WeaponControl::WeaponType);
    t.Add("WeaponSubType", &WeaponControl::WeaponSubType);
    t.Add("WeaponClass", &WeaponControl::WeaponClass);
    t.Add("CurrentAmmo", &WeaponControl::CurrentAmmo);
    t.Add("Priority", &WeaponControl::Priority);
    t.Add("Owner", &WeaponControl::Owner);
    t.Add("MainRenderer", &WeaponControl::MainRenderer);
    t.Add("Barrel", &WeaponControl::Barrel);
    t.Add("Grip", &WeaponControl::Grip);
    t.Add("ArmIK", &WeaponControl::ArmIK);
    t.Add("RightHandIK", &WeaponControl::RightHandIK);
    t.Add("GoalIK", &WeaponControl::GoalIK);
    t.Add("HintIK", &WeaponControl::HintIK);
    t.Add("HandRotation", &WeaponControl::HandRotation);
    t.Add("HandRotationBone", &WeaponControl::HandRotationBone);
    t.Add("HandRotationTransform", &WeaponControl::HandRotationTransform);
    t.Add("Mag", &WeaponControl::Mag);
    t.Add("Projectile", &WeaponControl::Projectile);
    t.Add("MuzzleFlashTemplate", &WeaponControl::MuzzleFlashTemplate);
    t.Add("ShotDelay", &WeaponControl::ShotDelay);
    t.Add("PreAttackDelay", &WeaponControl::PreAttackDelay);
    t.Add("ReloadTime", &WeaponControl::ReloadTime);
    t.Add("AnimatorRateOfFire", &WeaponControl::AnimatorRateOfFire);
    t.Add("CharMovementSpeedScale", &WeaponControl::CharMovementSpeedScale);
    t.Add("CharAimingSpeedScale", &WeaponControl::CharAimingSpeedScale);
    t.Add("CharAimingWalkAnimationScale", &WeaponControl::CharAimingWalkAnimationScale);
    t.Add("CharDealDamageSpeedScale", &WeaponControl::CharDealDamageSpeedScale);
    t.Add("WeaponIKSpeedScale", &WeaponControl::WeaponIKSpeedScale);
    t.Add("BulletsPerShot", &WeaponControl::BulletsPerShot);
    t.Add("ConsumeChargesPerBullet", &WeaponControl::ConsumeChargesPerBullet);
    t.Add("ConsumeChargesPerFire", &WeaponControl::ConsumeChargesPerFire);
    t.Add("ConsumeItemPerAttack", &WeaponControl::ConsumeItemPerAttack);
    t.Add("ManualFireShots", &WeaponControl::ManualFireShots);
    t.Add("BonusCritChance", &WeaponControl::BonusCritChance);
    t.Add("ProjectilePoolCount", &WeaponControl::ProjectilePoolCount);
    t.Add("NoAmmoManualReload", &WeaponControl::NoAmmoManualReload);
    t.Add("ReloadByOne", &WeaponControl::ReloadByOne);
    t.Add("RecoilHitReaction", &WeaponControl::RecoilHitReaction);
    t.Add("RecoilHitBone", &WeaponControl::RecoilHitBone);
    t.Add("RecoilHitAmmount", &WeaponControl::RecoilHitAmmount);
    t.Add("RecoildCurveActive", &WeaponControl::RecoildCurveActive);
    t.Add("RecoilCurve", &WeaponControl::RecoilCurve);
    t.Add("PreAttackRecoilAmmount", &WeaponControl::PreAttackRecoilAmmount);
    t.Add("PostAttackRecoilAmmount", &WeaponControl::PostAttackRecoilAmmount);
    t.Add("AttackRecoilAmmount", &WeaponControl::AttackRecoilAmmount);
    t.Add("OnFireAttackRecoilAmmount", &WeaponControl::OnFireAttackRecoilAmmount);
    t.Add("ScatterRadius", &WeaponControl::ScatterRadius);
    t.Add("ScatterAmount", &WeaponControl::ScatterAmount);
    t.Add("RequiredAimingDirection", &WeaponControl::RequiredAimingDirection);
    t.Add("AllowedTargetFacingAngle", &WeaponControl::AllowedTargetFacingAngle);
    t.Add("AimYMaxAngle", &WeaponControl::AimYMaxAngle);
    t.Add("HipFireMode", &WeaponControl::HipFireMode);
    t.Add("IsLeftHanded", &WeaponControl::IsLeftHanded);
    t.Add("HasScope", &WeaponControl::HasScope);
    t.Add("ScopeFOV", &WeaponControl::ScopeFOV);
    t.Add("ManualPositon", &WeaponControl::ManualPositon);
    t.Add("TransformState", &WeaponControl::TransformState);
    t.Add("LimbIKMaintainRotation", &WeaponControl::LimbIKMaintainRotation);
    t.Add("AimOffset", &WeaponControl::AimOffset);
    t.Add("AimOffsetRest", &WeaponControl::AimOffsetRest);
    t.Add("AimIK", &WeaponControl::AimIK);
    t.Add("AttackAimIK", &WeaponControl::AttackAimIK);
    t.Add("NoAimLookIK", &WeaponControl::NoAimLookIK);
    t.Add("LookIK", &WeaponControl::LookIK);
    t.Add("ArmIKAtSprint", &WeaponControl::ArmIKAtSprint);
    t.Add("ArmIKAtRest", &WeaponControl::ArmIKAtRest);
    t.Add("ArmIKAtRestOnlyFrenzy", &WeaponControl::ArmIKAtRestOnlyFrenzy);
    t.Add("AimAtRest", &WeaponControl::AimAtRest);
    t.Add("AimAtRestWeight", &WeaponControl::AimAtRestWeight);
    t.Add("LimbIKBendModifier", &WeaponControl::LimbIKBendModifier);
    t.Add("AimIKAxis", &WeaponControl::AimIKAxis);
    t.Add("AimHipFireAngle", &WeaponControl::AimHipFireAngle);
    t.Add("AimScopeFireAngle", &WeaponControl::AimScopeFireAngle);
    t.Add("ReloadIKActive", &WeaponControl::ReloadIKActive);
    t.Add("ReloadManualIK", &WeaponControl::ReloadManualIK);
    t.Add("ReloadIKLookAt", &WeaponControl::ReloadIKLookAt);
    t.Add("ReloadIKLookAtForward", &WeaponControl::ReloadIKLookAtForward);
    t.Add("ReloadIKLookAtCurve", &WeaponControl::ReloadIKLookAtCurve);
    t.Add("ReloadLookIK", &WeaponControl::ReloadLookIK);
    t.Add("ReloadAimIK", &WeaponControl::ReloadAimIK);
    t.Add("ReloadSwapHand", &WeaponControl::ReloadSwapHand);
    t.Add("ReloadSwapAltPosition", &WeaponControl::ReloadSwapAltPosition);
    t.Add("ReloadIKGoalAmmount", &WeaponControl::ReloadIKGoalAmmount);
    t.Add("ReloadIKGoalTotalAmmount", &WeaponControl::ReloadIKGoalTotalAmmount);
    t.Add("AudioFire", &WeaponControl::AudioFire);
    t.Add("AudioActivate", &WeaponControl::AudioActivate);
    t.Add("AudioBolt", &WeaponControl::AudioBolt);
    t.Add("AudioUse", &WeaponControl::AudioUse);
    t.Add("AudioEject", &WeaponControl::AudioEject);
    t.Add("AudioInject", &WeaponControl::AudioInject);
    t.Add("AudioMag", &WeaponControl::AudioMag);
    t.Add("AudioPreattack", &WeaponControl::AudioPreattack);
    t.Add("AudioPostattack", &WeaponControl::AudioPostattack);
    t.Add("ScopeActivate", &WeaponControl::ScopeActivate);
    t.Add("FXType", &WeaponControl::FXType);
    t.Add("ReloadFXType", &WeaponControl::ReloadFXType);
    t.Add("FXTransformSetParent", &WeaponControl::FXTransformSetParent);
    t.Add("FXReloadOnTrigger", &WeaponControl::FXReloadOnTrigger);
    t.Add("AttackDecayLoopFX", &WeaponControl::AttackDecayLoopFX);
    t.Add("AudioDecayStopDelay", &WeaponControl::AudioDecayStopDelay);
    t.Add("BoltAction", &WeaponControl::BoltAction);
    t.Add("BoltActionDelay", &WeaponControl::BoltActionDelay);
}

}  // namespace game
