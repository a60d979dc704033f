/*
 * Turns a fire request into a volley of pooled projectiles in two stages. Fire checks the gates
 * and only triggers the animation; the projectiles leave in AutomaticFire, reached straight from
 * OnFireStart, or from FixedUpdate when BurstFire is set. AutomaticFire takes shells from the
 * front of the pool, hands them to Launch and then moves them to the back. The stages share the
 * owner's timings and ManualFireShots, while OnUpdate reads the same timings to hold the aiming
 * pose, work the bolt and start a one-by-one reload. Two clocks are in use: lastShot is physics
 * time, the other stamps are frame time.
 */
#include "game/combat/AutomaticWeaponControl.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterIK.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/CharacterTemplate.h"
#include "game/characters/ICameraShake.h"
#include "game/characters/ICharacterLevel.h"
#include "game/combat/CastIds.h"
#include "game/combat/WeaponDamageComponent.h"
#include "game/core/Extensions.h"
#include "game/core/GameDifficultySetting.h"
#include "game/core/MathExtensions.h"
#include "game/core/Provider.h"
#include "game/effects/ParticleFXSystem.h"

namespace game {
namespace {

constexpr float kAimedAfterShot = 1.5f;  // s the weapon stays raised after a shot or a target
constexpr float kReloadPause = 0.25f;    // s after a shot or a use before a one-by-one reload starts
constexpr float kEjectLifetime = 2.0f;
constexpr float kRollSpin = 100.0f;  // rad/s of a tumbling projectile
constexpr float kCrosshairAlpha = 0.4f;
constexpr float kCrosshairOnTargetAlpha = 0.8f;  // the aim ray rests on a character
constexpr float kAimRaisedWeight = 0.9f;         // aim-solver weight a shot waits for
constexpr float kHandFollowSpeed = 5.0f;         // m/s the weapon follows its hand's centre
constexpr float kHandFollowUsingScale = 100.0f;  // ... times this while the owner uses an item

// The owner's aim solver has raised the weapon far enough to shoot.
bool IsAimRaised(const CharacterControl& owner) {
    // A missing owner IK or solver counts as not raised, so a weapon with AimIK set does not shoot
    // for such an owner. The comparison is strict: a weight of exactly 0.9 still waits.
    const CharacterIK* ik = owner.CharacterIK.Get();
    const platform::AimIK* aim = ik != nullptr ? ik->aimIK.Get() : nullptr;
    return aim != nullptr && aim->positionWeight > kAimRaisedWeight;
}

// All four components at zero is not a rotation at all (identity has w = 1), so it serves as the
// mark of a barrel rotation that has not been filled in.
bool IsZero(const engine::Quaternion& rotation) {
    return rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f && rotation.w == 0.0f;
}

}  // namespace

// Lists the configurable members after those of the base class. The run-time members are left out,
// and the scatter radius alone has a lower bound, since it is a radius.
void AutomaticWeaponControl::Fields(engine::FieldTable<AutomaticWeaponControl>& t) {
    BaseFields(t);
    t.Add("BarrleScatterRadius", &AutomaticWeaponControl::BarrleScatterRadius).Min(0.0);
    t.Add("WeaponSpeed", &AutomaticWeaponControl::WeaponSpeed);
    t.Add("BurstFire", &AutomaticWeaponControl::BurstFire);
    t.Add("BulletsRoll", &AutomaticWeaponControl::BulletsRoll);
    t.Add("FXTypeEject", &AutomaticWeaponControl::FXTypeEject);
    t.Add("EjectPerFire", &AutomaticWeaponControl::EjectPerFire);
    t.Add("BarrelRoll", &AutomaticWeaponControl::BarrelRoll);
    t.Add("BarrelRollDuration", &AutomaticWeaponControl::BarrelRollDuration);
    t.Add("BarrelRollDirection", &AutomaticWeaponControl::BarrelRollDirection);
    t.Add("BarrelRollSpeed", &AutomaticWeaponControl::BarrelRollSpeed);
    t.Add("BarrelRollSceneObject", &AutomaticWeaponControl::BarrelRollSceneObject);
    t.Add("CrosshairTemplate", &AutomaticWeaponControl::CrosshairTemplate);
}

void AutomaticWeaponControl::Start() {
    WeaponControl::Start();
    // Only a carried weapon aims: the ownerless copy dropped at a death makes none.
    if (CrosshairTemplate == nullptr || Crosshair || !Owner) return;
    // The instance is created hidden and without a parent; UpdateCrosshair places and shows it.
    // Because it is not a child of the weapon, OnDestroy and OnDeactivate have to deal with it
    // explicitly.
    engine::GameObject* crosshair =
        CrosshairTemplate->Instantiate(transform().position(), transform().rotation());
    if (crosshair == nullptr) return;
    crosshair->SetActive(false);
    Crosshair = crosshair;
    // The object has just been deactivated, so the search must include inactive objects to find
    // the renderer.
    CrosshairRender = crosshair->GetComponentInChildren<engine::Renderer>(true);
    ColorPropId = engine::Shader::PropertyToID("_Color");
}

void AutomaticWeaponControl::OnDestroy() {
    WeaponControl::OnDestroy();
    engine::Object::Destroy(Crosshair.Get());
}

bool AutomaticWeaponControl::Consume(int charges) {
    ConsumeCharges(charges);
    // The entry is read after the charges are taken, so the result reflects the new count. Without
    // an own entry the answer is false, and the callers then start no reload.
    const InventoryItemRef own = OwnEntry();
    return own != nullptr && own->Charges <= 0;
}

bool AutomaticWeaponControl::IsReloadRequired() const {
    const InventoryItemRef own = OwnEntry();
    return own != nullptr && own->Charges <= 0;
}

// The order of the gates matters: a bash replaces the shot before reload or aim are looked at, and
// the shot counter drops only once the animation has really been triggered. A call stopped by the
// aim gate or by OnPreattack leaves ManualFireShots as it was, so the shot is still owed.
void AutomaticWeaponControl::Fire(bool targetOnly) {
    if (IsWeaponMelee()) return;
    WeaponControl::Fire(targetOnly);
    CharacterControl* owner = Owner.Get();
    if (owner == nullptr || (targetOnly && !owner->Target)) return;
    if (WeaponBash(*owner)) return;
    if (IsReloading()) {
        owner->Fields.ManualFireShots = 0;
        return;
    }
    // Stamped before the aim gate on purpose: OnUpdate keeps Aiming set for 1.5 s after this time,
    // so a request that comes while the weapon is still low holds the aiming pose for a later
    // call. The stamp also holds back the one-by-one reload.
    owner->Timings.lastFire = engine::Time::time();
    engine::Animator* animator = owner->Animator();
    if (NoAmmoManualReload && ReloadByOne) {
        if (animator != nullptr) animator->SetBool("ReloadManual", true);
        return;
    }
    if (AimIK && !IsAimRaised(*owner)) return;
    if (!OnPreattack()) return;
    owner->Recoil(AttackRecoilAmmount.Draw());
    if (animator != nullptr) animator->SetTrigger("Fire");
    if (owner->Fields.ManualFireShots > 0) --owner->Fields.ManualFireShots;
}

bool AutomaticWeaponControl::WeaponBash(CharacterControl& owner) {
    if (!owner.Flags.WeaponMelee) return false;
    const CharacterControl* target = owner.Target.Get();
    const game::CharacterTemplate* kind = target != nullptr ? target->CharacterTemplate.get() : nullptr;
    // The target must still be the one the bash was requested for, and must be standing, alive and
    // in reach. A target without a template may be bashed. The null test comes first because the
    // later terms dereference the target.
    const bool canBash = !IsWeaponMelee() && target != nullptr &&
                         target == owner.Fields.WeaponMeleeTarget.Get() &&
                         (kind == nullptr || kind->CanBeBashedByWeapon) && !target->IsDead() &&
                         !target->IsLayingDown() && owner.IsInWeaponMelee(*target);
    if (!canBash) {
        // The request is dropped rather than kept waiting, and the false result lets Fire go on
        // with a normal shot.
        owner.Flags.WeaponMelee = false;
        return false;
    }
    if (engine::Animator* animator = owner.Animator()) animator->SetTrigger("WeaponMelee");
    // Weapon and owner get the same stamp, one second ahead of now. Pending manual shots are
    // cleared below, so none of them follows the bash.
    weaponMeleeTime = owner.Timings.weaponMeleeTime = engine::Time::time() + 1.0f;
    if (owner.Fields.ManualFireShots > 0) owner.Fields.ManualFireShots = 0;
    return true;
}

void AutomaticWeaponControl::OnFireStart(int option) {
    // Stored for burst weapons too: their volleys leave later from FixedUpdate, which has no
    // option of its own to pass.
    FireOption = option;
    if (!BurstFire) AutomaticFire(option);
}

void AutomaticWeaponControl::FixedUpdate() {
    CharacterControl* owner = Owner.Get();
    if (!BurstFire || owner == nullptr || !owner->IsShooting()) return;
    // The auto-fire assist window is not offered yet: without shots left the burst ends.
    if (owner->Fields.ManualFireShots <= 0) return;
    if (IsWeaponMelee()) {
        owner->Fields.ManualFireShots = 0;
        return;
    }
    AutomaticFire(FireOption);
}

void AutomaticWeaponControl::AutomaticFire(int option) {
    if (IsWeaponMelee()) return;
    CharacterControl* owner = Owner.Get();
    if (owner == nullptr) return;
    const InventoryItemRef entry = OwnEntry();
    if (entry != nullptr && entry->Charges <= 0) {
        SetReloading(true);
        return;
    }
    // Physics time, because burst volleys are started from the physics steps. With a ShotDelay of
    // 0.1 and a last volley at 5.00, a step at 5.08 is refused and one at 5.10 or just after
    // fires. Weapons without BurstFire skip this test and are paced by their fire events.
    const float physicsNow = engine::Time::FixedTime();
    if (BurstFire && physicsNow - lastShot < ShotDelay) return;
    WeaponControl::OnFireStart(option);

    const game::Weapon* weapon = Weapon();
    ICameraShake* shake = Provider<ICameraShake>::Get();
    if (owner->IsPlayer() && weapon != nullptr && shake != nullptr)
        shake->ShakeCamera(weapon->Config.ShakeAmmount * owner->CameraShakeScale(),
                           weapon->Config.ShakeDuration);
    PlayMuzzleFlash();

    // Positions and direction are read once, ahead of the loop, so that each projectile of the
    // volley starts from the same values even though Launch applies recoil to the owner in
    // between.
    const engine::Vector3 ejectAt = transform().position();
    const engine::Vector3 muzzle = owner->Fields.BarrelPosition;
    const engine::Vector3 direction = aimDirection.Normalized();
    lastShot = physicsNow;
    // Empty handles must go first: the loop below stops at the first shell it cannot use, so one
    // dead entry at the front would block the whole pool.
    std::erase_if(Shells, [](const engine::Handle<IWeaponHit>& shell) { return !shell; });
    const int castId = CastIds::Next();
    int fired = 0;
    for (const engine::Handle<IWeaponHit>& handle : Shells) {
        // Charges are tested again for each projectile because Consume lowers them inside the
        // loop. With 2 charges left, 1 charge per bullet and 3 bullets per shot, two projectiles
        // leave and the third pass starts the reload. A weapon without an own entry skips the
        // test.
        if (entry != nullptr && entry->Charges <= 0) {
            SetReloading(true);
            break;
        }
        if (fired >= BulletsPerShot) break;
        auto* shell = dynamic_cast<game::WeaponDamageComponent*>(handle.Get());
        if (shell == nullptr) break;
        // The start point lies 0.1 m behind the muzzle along the aim; Launch then adds the random
        // offset.
        Launch(*shell, castId, muzzle - direction * 0.1f, direction);
        // One alarm per volley is enough, so only the first projectile raises it.
        if (fired == 0) shell->TriggerAlarm();
        ++fired;
        if (BoltAction) {
            // The bolt is now due: OnUpdate plays its sound once the drawn delay has passed. With
            // several projectiles the delay is drawn again for each, and the last draw counts.
            IsBoltUsed = false;
            BoltUseTime =
                engine::Time::time() + engine::Random::Range(BoltActionDelay.Min, BoltActionDelay.Max);
        }
        Consume(ConsumeChargesPerBullet);
        if (!EjectPerFire) Eject(ejectAt);
    }
    if (fired > 0) owner->AlarmEnemies(Range().Max);
    // Runs once per volley, in addition to the charges per bullet. Even with a cost of 0 the call
    // is useful, because its result tells that the projectiles used up the last charge, and the
    // reload starts at once instead of at the next fire event.
    if (Consume(ConsumeChargesPerFire)) SetReloading(true);
    if (EjectPerFire) Eject(ejectAt);
    // Moves the shells just fired to the back, so the pool is used in turn and the longest unused
    // shell comes next. Firing 2 from A B C D E leaves C D E A B. It must wait until the loop
    // ends, as reordering would upset the iteration; the loop breaks and never skips, so the fired
    // shells are exactly the first ones.
    std::rotate(Shells.begin(), Shells.begin() + fired, Shells.end());
}

// Resets a pooled shell and sends it off. The hit data, position and scale are set before the
// object becomes active, so nothing from its previous flight is visible when it wakes. The body
// receives its velocity last, after ResetState and Ignition.
void AutomaticWeaponControl::Launch(game::WeaponDamageComponent& shell, int castId,
                                    const engine::Vector3& muzzle, const engine::Vector3& direction) {
    shell.Hits = 0;
    shell.FireTime = engine::Time::time();
    shell.FireFrame = static_cast<int>(engine::Time::FrameCount());
    shell.CastId = castId;
    engine::Transform& place = shell.transform();
    // Detached from its parent, so that the projectile does not move along with the weapon.
    place.SetParent(nullptr);
    place.SetPosition(muzzle + engine::Random::InsideUnitSphere() * BarrleScatterRadius);
    if (shell.ScaleOverTime) place.SetLocalScale(shell.StartScale);
    shell.gameObject().SetActive(true);

    // The direction has length 1, so the scatter works as a tangent-like offset: a product of
    // 0.05, with 1 on each axis of ScatterAmount, turns the shot by at most about 2.9 degrees. A
    // larger fireAccuracy widens the spread. An axis of 0 in ScatterAmount removes the scatter
    // along that world axis.
    const engine::Vector3 scatter = engine::Vector3::Scale(
        engine::Random::InsideUnitSphere() * (ScatterRadius * fireAccuracy), ScatterAmount);
    const engine::Vector3 heading = (direction + scatter).Normalized();
    shell.Velocity = heading * (WeaponSpeed + engine::Random::Range(-1.0f, 1.0f));
    engine::Rigidbody* body = shell.Rigidbody.Get();
    if (body != nullptr) body->SetVelocity(engine::Vector3::Zero());
    shell.ResetState();
    shell.Ignition();
    if (BulletsRoll) {
        if (body != nullptr) body->SetAngularVelocity(engine::Random::InsideUnitSphere() * kRollSpin);
    } else {
        place.LookAt(place.position() + heading);
        if (body != nullptr) body->SetAngularVelocity(engine::Vector3::Zero());
    }
    if (CharacterControl* owner = Owner.Get()) owner->Recoil(OnFireAttackRecoilAmmount.Draw());
    RecoilHitReact();
    if (body != nullptr) {
        // The body has to be dynamic before it gets its velocity, since a kinematic body is not
        // driven by one.
        body->SetIsKinematic(false);
        body->SetVelocity(shell.Velocity);
    }
    if (CharacterControl* owner = Owner.Get()) owner->Timings.recoil = 0.2f;
}

void AutomaticWeaponControl::PlayMuzzleFlash() {
    engine::GameObject* flash = MuzzleFlash.Get();
    const CharacterControl* owner = Owner.Get();
    if (flash == nullptr || owner == nullptr) return;
    engine::Transform& place = flash->transform();
    // The flash is detached and placed in world space at every volley, so it stays where the shot
    // was fired while the weapon moves on. If the barrel rotation is not filled in, the flash
    // keeps the rotation it has.
    place.SetParent(nullptr);
    const engine::Quaternion rotation = owner->Fields.BarrelRotation;
    place.SetPositionAndRotation(owner->Fields.BarrelPosition,
                                 IsZero(rotation) ? place.rotation() : rotation);
    flash->SetActive(true);
    if (engine::ParticleSystem* particles = flash->GetComponentInChildren<engine::ParticleSystem>())
        particles->Play();
}

void AutomaticWeaponControl::Eject(const engine::Vector3& position) {
    if (FXTypeEject == ParticleFXType::None) return;
    if (ParticleFXSystem* effects = ParticleFXSystem::Instance())
        effects->Create(FXTypeEject, position, engine::Random::RotationUniform(), nullptr, kEjectLifetime);
}

void AutomaticWeaponControl::OnReload() {
    WeaponControl::OnReload();
    // Clears the burst spacing, so the first volley after a reload need not wait out the ShotDelay
    // of the last one before it.
    lastShot = 0.0f;
}

void AutomaticWeaponControl::OnActivate() {
    WeaponControl::OnActivate();
    if (CharacterControl* owner = Owner.Get())
        transform().SetPosition(owner->GetHumanoidHandBoneCenter(engine::HumanBodyBones::RightHand, this));
    // Must follow the placement at the hand, as it records the local position that results from
    // it.
    StaticPosition = transform().localPosition();
}

void AutomaticWeaponControl::FollowHand(CharacterControl& owner) {
    const engine::Transform* parent = transform().parent();
    if (parent == nullptr) return;
    const engine::HumanBodyBones hand =
        IsLeftHanded ? engine::HumanBodyBones::LeftHand : engine::HumanBodyBones::RightHand;
    // The goal is converted to the parent's space because the local position is what moves. At 60
    // frames per second the step is about 0.08 m, or about 8 m while the owner uses an item, which
    // in effect snaps the weapon to the hand. MoveTowards does not overshoot.
    const engine::Vector3 goal = parent->InverseTransformPoint(owner.GetHumanoidHandBoneCenter(hand, this));
    const float speed = kHandFollowSpeed * (owner.IsUsing() ? kHandFollowUsingScale : 1.0f);
    transform().SetLocalPosition(
        engine::Vector3::MoveTowards(transform().localPosition(), goal, speed * engine::Time::DeltaTime()));
}

void AutomaticWeaponControl::OnDeactivate() {
    WeaponControl::OnDeactivate();
    if (engine::GameObject* crosshair = Crosshair.Get()) crosshair->SetActive(false);
}

void AutomaticWeaponControl::LateUpdate() {
    // Done after the frame's updates, so the crosshair follows the aiming and reload state they
    // left behind.
    UpdateCrosshair();
}

void AutomaticWeaponControl::UpdateCrosshair() {
    engine::GameObject* crosshair = Crosshair.Get();
    if (crosshair == nullptr) return;
    const CharacterControl* owner = Owner.Get();
    engine::Camera* camera = engine::Camera::Main();
    const bool shown = owner != nullptr && owner->IsPlayer() && camera != nullptr && !IsReloading() &&
                       (owner->Flags.ManualAim || (HasScope && IsScopeActive));
    if (crosshair->activeSelf() != shown) crosshair->SetActive(shown);
    if (!shown) return;
    const engine::Transform& view = camera->transform();
    engine::Transform& place = crosshair->transform();
    // The crosshair sits one unit in front of the camera and takes its rotation, so it always
    // faces the view.
    place.SetPositionAndRotation(view.position() + view.forward(), view.rotation());
    const game::Weapon* weapon = Weapon();
    const float size = weapon != nullptr ? weapon->Config.CrossHairSize : 0.0f;
    // The distance is 1 here, so the scale is size times field of view: a size of 0.001 at 60
    // degrees gives 0.06, and at 30 degrees 0.03. A zoomed view thus shrinks the crosshair and its
    // share of the screen stays roughly equal. Without a weapon the size is 0 and nothing can be
    // seen.
    const float scale =
        engine::Vector3::Distance(view.position(), place.position()) * size * camera->fieldOfView;
    place.SetLocalScale({scale, scale, scale});
    engine::Renderer* render = CrosshairRender.Get();
    engine::Material* material = render != nullptr ? render->material() : nullptr;
    if (material != nullptr)
        material->SetColor(ColorPropId,
                           engine::Color(1.0f, 0.0f, 0.0f,
                                         IsManualAimRayCastHit ? kCrosshairOnTargetAlpha : kCrosshairAlpha));
}

void AutomaticWeaponControl::OnUpdate() {
    WeaponControl::OnUpdate();
    CharacterControl* owner = Owner.Get();
    if (owner == nullptr) return;
    const float now = engine::Time::time();
    // A false result ends the frame here: bolt, hand, Aiming and barrel keep their last state.
    if (!UpdateReloadByOne(now)) return;
    if (!IsReloading()) {
        if (BoltAction && !IsBoltUsed && now > BoltUseTime) {
            if (AudioBolt != nullptr && AudioSource) AudioBolt->Play(*AudioSource);
            IsBoltUsed = true;
        }
        FollowHand(*owner);
    } else if (BoltAction) {
        // A reload counts as working the bolt, so a bolt still due is dropped and its sound does
        // not play afterwards.
        IsBoltUsed = true;
    }
    const UnitTimings& timings = owner->Timings;
    // The latest of the three stamps decides, so a newer event extends the pose and an older one
    // cannot shorten it.
    Aiming = owner->Flags.AlwaysAim || owner->Flags.ManualAim || owner->Flags.IsScopeActive ||
             now - std::max({timings.lastFire, timings.startAimingTime, timings.lastTargetTime}) <=
                 kAimedAfterShot;
    UpdateBarrelRoll(now);
}

bool AutomaticWeaponControl::UpdateReloadByOne(float now) {
    if (!ReloadByOne) return true;
    // OnUpdate has already returned for a weapon without an owner, which makes this dereference
    // valid; any new caller has to check the same.
    CharacterControl& owner = *Owner.Get();
    const InventoryItemRef entry = OwnEntry();
    // Starts only in a quiet moment: with a ShotDelay of 0.8 the last fire request must be more
    // than 1.05 s old, and the last item use more than 0.25 s.
    if (entry != nullptr && now > owner.Timings.reloadFireTime && !owner.IsSprinting() &&
        entry->Charges < Clip() && now - owner.Timings.lastFire > ShotDelay + kReloadPause &&
        now - owner.Timings.useEndTime > kReloadPause) {
        // This stamp lies in the future, so the pose lasts longer than after a shot: a start at
        // 10.0 writes 11.5, and OnUpdate keeps Aiming set until 13.0.
        owner.Timings.lastTargetTime = now + kAimedAfterShot;
        SetReloading(HasAnyAmmo());
    }
    if (NoAmmoManualReload && entry != nullptr && entry->Charges == Clip()) {
        if (engine::Animator* animator = owner.Animator()) animator->SetBool("ReloadManual", true);
        return false;
    }
    return true;
}

void AutomaticWeaponControl::UpdateBarrelRoll(float now) {
    engine::GameObject* barrel = BarrelRollSceneObject.Get();
    const CharacterControl* owner = Owner.Get();
    if (!BarrelRoll || barrel == nullptr || owner == nullptr) return;
    // The wind-up counts as well as the shot, so the barrel can turn before the first projectile
    // leaves. A duration of 0 never spins it for a stamp in the past or present.
    const bool spinning = now - owner->Timings.fireEventTime < BarrelRollDuration ||
                          now - PreAttackStartTime < BarrelRollDuration;
    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 speed =
        engine::Vector3::SmoothDamp(BarrelRollSpeed, spinning ? BarrelRollDirection : engine::Vector3::Zero(),
                                    BarrelRollVelocity, spinning ? 0.05f : 1.0f, engine::Mathf::Infinity, dt);
    barrel->transform().Rotate(speed * dt);
}

// Returns an offset from the source's position, not a world point or a unit direction. A zero
// vector means no prediction: manual aim, no weapon, or a weapon configured without it. Near or
// lying targets, and those without an intercept, get the plain offset to the spine.
engine::Vector3 AutomaticWeaponControl::AimPrediction(const CharacterControl& target,
                                                      const CharacterControl& source) const {
    const game::Weapon* weapon = Weapon();
    if (source.Flags.ManualAim || weapon == nullptr || !weapon->Config.AimPrediction) return {};
    const AgentConfig& agent = CharacterControl::Config().AgentConfig;
    const float interceptSpeed = agent.AimInterceptionSpeed + WeaponSpeed;
    const bool predictHeight = weapon->Config.AimPredictionHeight && agent.AimPredictHeight;
    const engine::Transform* spineBone = target.spineTransform.Get();
    const engine::Vector3 spine =
        spineBone != nullptr ? spineBone->position() : target.transform().position();
    const engine::Vector3 base = spine - source.transform().position();

    const CharacterControl* owner = Owner.Get();
    ICharacterLevel* level = Provider<ICharacterLevel>::Get();
    const GameDifficultySetting* difficulty = level != nullptr ? level->LevelDifficulty() : nullptr;
    if (owner != nullptr && owner->Flags.IsAI && difficulty != nullptr)
        aiAimMissPrediction = engine::Random::InsideUnitSphere() *
                              (std::sin(engine::Time::time() + static_cast<float>(owner->InstanceID)) *
                               difficulty->UnitAimMissRate);

    const float distance = engine::Vector3::Distance(source.Fields.BarrelPosition, spine);
    const float near = Range().Min + 2.0f;
    if (!agent.AimPredict || distance < near || target.IsLayingDown()) return base;
    engine::Vector3 course = MathExtensions::CalculateInterceptCourse(
        spine, target.Fields.agentVelocity, source.Fields.BarrelPosition, interceptSpeed);
    // No intercept: the shot aims at the spine.
    if (course == engine::Vector3::Zero() || !Extensions::IsValid(course)) return base;
    float angle = 0.0f;
    // Raises the aim to make up for the drop in flight: an angle of 2 degrees at 50 m adds about
    // 1.75 m.
    if (predictHeight && MathExtensions::CalculateTrajectory(distance, interceptSpeed, angle))
        course.y += distance * std::tan(angle * engine::Mathf::Deg2Rad);
    // Fades the prediction in with distance, so that the aim does not jump at the near limit. With
    // a minimum range of 3, near is 5: the share is 0 at 5 m, 0.5 at 7.5 m and 1 from 10 m on. The
    // test on near prevents a division by zero.
    const float blend = near > 0.0f ? engine::Mathf::Clamp01((distance - near) / near) : 1.0f;
    return base + (course + aiAimMissPrediction - base) * blend;
}

}  // namespace game
