#pragma once

#include <memory>
#include <string>
#include <vector>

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
#include "game/core/FloatRange.h"
#include "game/core/ParticleFXType.h"
#include "game/core/RangedFloat.h"
#include "game/core/TemplateBehavior.h"
#include "game/core/Weapon.h"
#include "game/core/WeaponClass.h"
#include "game/core/WeaponSubType.h"
#include "game/core/WeaponType.h"

namespace game {

class AttackDecayAudioEffect;
class CharacterControl;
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
    engine::Vector3 ScopeRotation;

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

    static void Fields(engine::FieldTable<WeaponControl>& t);

    void Awake() override;
    void Start() override;

    // Queries.
    // The weapon template of the TemplateBehavior beside it; nullptr when it holds none.
    const game::Weapon* Weapon() const;
    int Clip() const;
    FloatRange Range() const;
    float ComfortRange() const;
    bool HasManualAim() const { return ScopeFOV == 0.0f; }
    bool IsWeaponMelee() const;
    bool IsComboFinisher() const;
    bool HasAnyAmmo() const;
    bool CanReload() const;
    bool IsOutOfAmmoPerAttack() const;
    bool IsUsing() const;
    virtual float AIEngageRange() const;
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
    void ReloadClip();
    void ReloadOne();
    void OnEventEject();
    void OnEventInject();
    void OnEventMag(int option);
    void EquipAmmo();
    bool HasBarrelCollision() const;
    void SetVisible(bool visible);
    void OnScopeActivate() {}
    void UseStart(const Item& item);
    void RecoilHitReact();

private:
    bool m_isReloading = false;
};

}  // namespace game
