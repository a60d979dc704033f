/*
 * Decides which IK solvers act on a character and how strongly. SetupWeaponIK builds the bone
 * chains for a weapon from the transforms CollectAimTransforms gathered, so that has to run first.
 * UpdateCharacter then sets the activity flags from the character's state, while UpdateWeaponIK
 * and UpdateWeaponIKReload place the weapon and ease the solver weights for normal holding and for
 * reloading. These passes write some of the same flags in CharacterIK, so the one called last
 * decides.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/characters/AnimationTags.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterIK.h"
#include "game/characters/IUsable.h"
#include "game/characters/WeaponControl.h"

namespace game {
namespace {

using engine::HumanBodyBones;

// The order fixes the bone numbers used with SetAimBoneWeight: 0 to 2 are the spine and chest, 3
// and 4 the shoulder and upper arm, 5 the hand. The lower arm is not part of the chain.
constexpr std::array<HumanBodyBones, CharacterIK::kAimChainLength> kAimBonesRight{
    HumanBodyBones::Spine,         HumanBodyBones::Chest,         HumanBodyBones::UpperChest,
    HumanBodyBones::RightShoulder, HumanBodyBones::RightUpperArm, HumanBodyBones::RightHand};
constexpr std::array<HumanBodyBones, CharacterIK::kAimChainLength> kAimBonesLeft{
    HumanBodyBones::Spine,        HumanBodyBones::Chest,        HumanBodyBones::UpperChest,
    HumanBodyBones::LeftShoulder, HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftHand};
// Root to tip, the order in which SetupWeaponIK hands them to SetChain.
constexpr std::array<HumanBodyBones, 3> kLimbBonesLeft{
    HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand};
constexpr std::array<HumanBodyBones, 3> kLimbBonesRight{
    HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand};

constexpr float kSprintClampWeight = 0.5f;
constexpr float kFullBodyHold = 1.5f;  // s the full-body solver stays on after a hit, shot or recoil
// The cosine of about 127 degrees, so objects beside the character and even slightly behind it can
// still be reached.
constexpr float kReachFacing = -0.6f;  // a used object at a lower facing dot lies behind
constexpr float kReachWeight = 0.5f;
constexpr float kReachUpOffset = 0.1f;      // m
constexpr float kReachDamping = 0.25f;      // s
constexpr float kSocketTurnSpeed = 100.0f;  // degrees per second, times the weapon's IK speed scale
constexpr float kAimBlendIn = 10.0f, kWeightBlendOut = 5.0f, kLeftHandBlendIn = 2.5f,
                kReloadLeftHandBlendIn = 10.0f;  // weight per second
constexpr float kChestAimWeight = 0.05f, kArmAimWeight = 0.5f;

// Moves linearly and stops at the goal. The fade-out rate applies only to a goal of 0; a drop to a
// smaller positive goal uses rateIn. Going from 1 to 0 at 5 per second takes 0.2 s.
float MoveWeight(float current, float goal, float rateIn, float dt) {
    return engine::Mathf::MoveTowards(current, goal, (goal > 0.0f ? rateIn : kWeightBlendOut) * dt);
}

void MoveLimbWeights(platform::LimbIK& limb, float goal, float rateIn, float dt) {
    limb.positionWeight = MoveWeight(limb.positionWeight, goal, rateIn, dt);
    limb.rotationWeight = MoveWeight(limb.rotationWeight, goal, rateIn, dt);
}

}  // namespace

// Null when the character is flagged as having no IK, even if the component exists. SetupWeaponIK
// and FadeLeftHandIK read the CharacterIK handle directly where they must reach it regardless of
// the flag.
game::CharacterIK* CharacterControl::IK() const {
    return StaticFlags.HasCharacteIK ? CharacterIK.Get() : nullptr;
}

// Without an animator every entry becomes null, so no bones of an earlier model linger.
void CharacterControl::CollectAimTransforms() {
    const engine::Animator* animator = Animator();
    for (std::size_t i = 0; i < kAimBonesRight.size(); ++i) {
        aimTransformsRight[i] = animator != nullptr ? animator->GetBoneTransform(kAimBonesRight[i]) : nullptr;
        aimTransformsLeft[i] = animator != nullptr ? animator->GetBoneTransform(kAimBonesLeft[i]) : nullptr;
    }
}

// Sets the solver flags from state and weapon, then updates the reach of the free hand.
void CharacterControl::UpdateCharacter() {
    game::CharacterIK* ik = IK();
    if (ik == nullptr) return;
    const float now = engine::Time::time();
    const bool sprinting = IsSprinting();
    ik->ikActive = !IsInIdleState();
    const WeaponControl* weapon = Weapon.Get();
    if (weapon != nullptr) {
        const bool unloaded = !weapon->HasAnyAmmo();
        const bool weaponIK = weapon->HasWeaponIK();
        // A weapon with no ammo at all keeps look and aim on even if it has no weapon IK.
        // Sprinting turns both off, while the left hand may stay on the weapon if ArmIKAtSprint
        // allows it.
        ik->lookIkActive = !sprinting && (unloaded || weaponIK || weapon->HasLookIK());
        ik->aimIKActive = !sprinting && (unloaded || weaponIK);
        ik->leftIkActive = (unloaded || weaponIK) && !IsLayingDown() && (!sprinting || weapon->ArmIKAtSprint);
    } else {
        ik->lookIkActive = ik->aimIKActive = ik->leftIkActive = false;
    }
    // Only manual aim outside a sprint drops the clamp weight to 0; every other case uses 0.5.
    if (platform::AimIK* aim = ik->aimIK.Get())
        aim->clampWeight = sprinting ? kSprintClampWeight : (ManualAim() ? 0.0f : kSprintClampWeight);
    ik->groundIkActive = false;

    platform::BipedIK* biped = ik->bipedIK.Get();
    // The most recent of these events counts: a shot at 20.0 keeps the full-body solver on until
    // 21.5. WaitForHitReaction depends on hitReactionTime being among them.
    const float lastJolt = std::max({Timings.hitReactionTime, Timings.lastFire, Timings.lastRecoil,
                                     Timings.lastAimVictim, Timings.lastHit});
    // This is the weight left by the previous update, because UpdateHandReach runs further down. A
    // left-hand reach that begins now therefore switches the solver on at the next update.
    const float reachWeight = biped != nullptr ? biped->leftHand.positionWeight : 0.0f;
    ik->bipedIKActive = reachWeight > 0.0f || now - lastJolt < kFullBodyHold;
    if (biped != nullptr) biped->positionWeight = 1.0f;
    ik->HandRotationActive =
        weapon != nullptr && weapon->HandRotation && !IsDead() && !IsLayingDown() && !IsOnFire();
    if (biped != nullptr) UpdateHandReach(*biped, weapon != nullptr && weapon->IsLeftHanded, now);
}

// The free hand reaches for a used object in front of the character over the use window.
void CharacterControl::UpdateHandReach(platform::BipedIK& biped, bool leftHandedWeapon, float now) {
    // The hand opposite the weapon hand does the reaching.
    platform::IKEffector& effector = leftHandedWeapon ? biped.rightHand : biped.leftHand;
    const IUsable* usable = Fields.UsableObject.Get();
    if (usable != nullptr && IsUsing() && now < Timings.useEndTime) {
        const engine::Vector3 toObject = usable->transformSnapshot().position - transform().position();
        // An object exactly at the character's position has no direction to normalize; a facing of
        // 0 counts as reachable.
        const float facing = toObject == engine::Vector3::Zero()
                                 ? 0.0f
                                 : engine::Vector3::Dot(transform().forward(), toObject.Normalized());
        if (facing <= kReachFacing) return;
        const float span = Timings.useEndTime - Timings.useStartTime;
        // In a use from 10 to 14, time 11 gives 0.25. An empty window counts as complete, which
        // avoids dividing by zero.
        const float progress = span > 0.0f ? (now - Timings.useStartTime) / span : 1.0f;
        // The curve is clamped before scaling, so the hand's weight never exceeds 0.5.
        effector.positionWeight = kReachWeight * engine::Mathf::Clamp01(beizerCurve().Evaluate(progress));
        engine::SphereCollider* collider = usable->Collider();
        effector.target = collider != nullptr ? &collider->transform() : nullptr;
        effector.positionOffset =
            Fields.UpperUse ? engine::Vector3::Zero() : engine::Vector3::Up() * kReachUpOffset;
        return;
    }
    // Outside the use window the weight sinks smoothly to 0. SmoothDamp keeps its speed in
    // HandEffectorIKPositionDump between calls, so that field must persist from frame to frame.
    effector.positionWeight = engine::Mathf::SmoothDamp(
        effector.positionWeight, 0.0f, Fields.HandEffectorIKPositionDump, kReachDamping,
        std::numeric_limits<float>::infinity(), engine::Time::DeltaTime());
}

// Handles the weapon while it is not being reloaded: turns it and its socket towards the holding
// pose, selects the aim setup, then eases the aim and left-hand weights.
void CharacterControl::UpdateWeaponIK() {
    game::CharacterIK* ik = IK();
    WeaponControl* weapon = Weapon.Get();
    if (ik == nullptr || weapon == nullptr) return;
    // A skipped update leaves rotations, flags and weights as they were.
    if (!ShoulUpdateAI()) return;
    const float dt = engine::Time::DeltaTime();
    const float now = engine::Time::time();
    const float speed = weapon->WeaponIKSpeedScale;
    // A reload may have left the weapon in the left hand. It goes back before the socket is chosen
    // below, so that the right socket is used again at once.
    if (engine::Transform* right = WeaponR.Get();
        weapon->ReloadSwapHand && weapon->IsSwapped && right != nullptr) {
        weapon->transform().SetParent(right, true);
        weapon->IsSwapped = false;
    }

    const bool left = weapon->IsLeftHanded || weapon->IsSwapped;
    engine::Transform* socket = left ? WeaponL.Get() : WeaponR.Get();
    const engine::Quaternion& defaultSocket = left ? defaultWeaponIKL : defaultWeaponIKR;
    engine::Quaternion fire = engine::Quaternion::Identity();
    // The scope angle wins when a weapon has a scope and is also in hip-fire mode.
    if (weapon->HasScope)
        fire = engine::Quaternion::Euler(weapon->AimScopeFireAngle);
    else if (weapon->HipFireMode)
        fire = engine::Quaternion::Euler(weapon->AimHipFireAngle);
    const engine::Transform* grip = weapon->Grip.Get();
    const engine::Quaternion held = grip != nullptr ? grip->localRotation() : engine::Quaternion::Identity();
    // Closes a share of the remaining angle per frame: with a speed of 10 and a frame of 0.02 s, a
    // fifth of it.
    weapon->transform().SetLocalRotation(
        engine::Quaternion::Lerp(weapon->transform().localRotation(), held, dt * speed));
    if (socket != nullptr) {
        // The reload pass may have pointed this parent at a look target. It returns at a steady
        // rate, 2 degrees in a 0.02 s frame at speed 1, while the socket itself eases towards the
        // fire angle.
        if (engine::Transform* parent = socket->parent())
            parent->SetLocalRotation(engine::Quaternion::RotateTowards(parent->localRotation(), defaultSocket,
                                                                       kSocketTurnSpeed * speed * dt));
        socket->SetLocalRotation(engine::Quaternion::Lerp(socket->localRotation(), fire, dt * speed));
    }

    const bool weaponIK = weapon->HasWeaponIK();
    const bool sprinting = IsSprinting();
    ik->aimIKActive = weaponIK;
    ik->ikSync = weaponIK && IsUsing();
    ik->leftIkActive = weaponIK && (!sprinting || weapon->ArmIKAtSprint);
    // An amount left over from a reload would otherwise set the left hand's weight further down.
    ik->ikGoalAmmount = 0.0f;
    ik->leftHandTarget = weapon->ArmIK;
    if (const engine::Transform* arm = weapon->ArmIK.Get()) {
        ik->leftHandTargetPosition = arm->position();
        ik->leftHandTargetRotation = arm->rotation();
    }
    platform::AimIK* aim = ik->aimIK.Get();
    platform::LimbIK* limb = ik->leftHandIK.Get();
    if (weaponIK) {
        if (limb != nullptr) limb->target = weapon->ArmIK;
        // Using something or cheering needs the left hand, so it lets go of the weapon.
        if (IsUsing() || IsCheering()) ik->leftIkActive = false;
        if (aim != nullptr) aim->target = AimTargetTransform;
        // A weapon with a barrel is aimed along it with spine and arm; one without is aimed from
        // the neck with the spine alone.
        if (engine::Transform* barrel = weapon->Barrel.Get()) {
            if (aim != nullptr) aim->aimTransform = barrel;
            // The recoil curve is read by the seconds since the shot and stays at its value for 1
            // after the first second. Without an active curve the factor is 1.
            const float curve =
                weapon->RecoildCurveActive
                    ? weapon->RecoilCurve.Evaluate(std::clamp(now - Timings.fireEventTime, 0.0f, 1.0f))
                    : 1.0f;
            ik->SetAimBoneWeight(0, curve * Config().AimAtConfigRanged.SpineWeight1);
            ik->SetAimBoneWeight(1, curve * Config().AimAtConfigRanged.SpineWeight2);
            // A curve value of 0.4 gives the arm bones 0.4 * 0.5 = 0.2. Bone 2 is skipped and
            // keeps its weight from SetupWeaponIK.
            for (int bone = 3; bone < CharacterIK::kAimChainLength; ++bone)
                ik->SetAimBoneWeight(bone, curve * kArmAimWeight);
        } else {
            const engine::Animator* animator = Animator();
            if (aim != nullptr)
                aim->aimTransform =
                    animator != nullptr ? animator->GetBoneTransform(HumanBodyBones::Neck) : nullptr;
            // Zero arm weights leave the arms to the animation, so aiming does not bend a melee
            // swing.
            for (int bone = 3; bone < CharacterIK::kAimChainLength; ++bone)
                ik->SetAimBoneWeight(bone, 0.0f);
            ik->SetAimBoneWeight(0, Config().AimAtConfigMelee.SpineWeight1);
            ik->SetAimBoneWeight(1, Config().AimAtConfigMelee.SpineWeight2);
        }
    } else {
        if (limb != nullptr) limb->target = nullptr;
        ik->leftIkActive = false;
    }

    const bool meleePose = Fields.AnimationStateTagHash == AnimationTags::Get().Melee && ik->leftHandTarget;
    float aimGoal = 0.0f;
    // Each of these conditions alone pulls the aim weight to 0. Otherwise aiming asks for full
    // weight, and a weapon with AimAtRest keeps its rest weight when not aiming.
    if (!(meleePose || !weaponIK || IsOnFire() || IsUsing() || sprinting))
        aimGoal = weapon->Aiming ? 1.0f : (weapon->AimAtRest ? weapon->AimAtRestWeight : 0.0f);
    if (aim != nullptr)
        aim->positionWeight = MoveWeight(aim->positionWeight, aimGoal, kAimBlendIn * speed, dt);

    float leftGoal = 0.0f;
    if (ik->leftIkActive) {
        if (ik->ikSync)
            leftGoal = aim != nullptr ? aim->positionWeight : 0.0f;
        else
            leftGoal = ik->ikGoalAmmount > 0.0f ? ik->ikGoalAmmount : 1.0f;
    }
    // At a speed scale of 1 the left hand takes 0.4 s to grip fully and 0.2 s to let go, which the
    // speed scale does not shorten.
    if (limb != nullptr) MoveLimbWeights(*limb, leftGoal, kLeftHandBlendIn * speed, dt);
    if (engine::Animator* animator = Animator()) animator->SetBool("Aiming", weapon->Aiming);
}

// Takes the place of the normal holding logic during a reload: it may swap the weapon to the left
// hand, leads the other hand along the reload curves and can turn the weapon towards a look
// target.
void CharacterControl::UpdateWeaponIKReload() {
    game::CharacterIK* ik = IK();
    WeaponControl* weapon = Weapon.Get();
    if (ik == nullptr || weapon == nullptr) return;
    const float now = engine::Time::time();
    const float dt = engine::Time::DeltaTime();
    if (weapon->ReloadSwapHand) {
        if (engine::Transform* left = WeaponL.Get(); !weapon->IsSwapped && left != nullptr) {
            weapon->transform().SetParent(left, true);
            // The position is noted once, at the moment of the swap, and applied again on every
            // pass, so the weapon holds its place in the left hand. UpdateWeaponIK later undoes
            // the swap.
            weapon->ReloadSwapAltPosition = weapon->transform().localPosition();
        }
        weapon->transform().SetLocalPosition(weapon->ReloadSwapAltPosition);
        weapon->IsSwapped = true;
    }
    Fields.ManualFireShots = 0;
    weapon->Aiming = true;
    if (engine::Animator* animator = Animator()) animator->SetBool("Aiming", true);
    Timings.scopeMoveTime = now + 1.0f;

    const bool weaponIK = weapon->HasWeaponIK();
    ik->leftIkActive = weaponIK;
    ik->aimIKActive = weapon->ReloadAimIK;
    if (!IsUsing()) ik->lookIkActive = weapon->ReloadLookIK;
    ik->ikSync = false;
    ik->leftHandTarget = weapon->ArmIK;
    if (!ik->leftIkActive) {
        ik->ikGoalAmmount = 0.0f;
    } else if (weapon->ReloadManualIK) {
        // Only the size of ReloadTime counts: with a start at 30, a time of -2 and now at 30.5, t
        // is 0.25. A time of 0 reads the curves at their end.
        const float time = std::fabs(weapon->ReloadTime);
        const float t = time > 0.0f ? std::clamp((now - Timings.reloadStart) / time, 0.0f, 1.0f) : 1.0f;
        // Places the hand's target between the weapon's arm point (0) and the goal point (1). How
        // firmly the hand follows that target comes from a separate curve below.
        const float hint = weapon->ReloadIKGoalAmmount.Evaluate(t);
        const engine::Transform* arm = weapon->ArmIK.Get();
        const engine::Transform* goal = weapon->GoalIK.Get();
        if (engine::Transform* hintIK = weapon->HintIK.Get();
            hintIK != nullptr && arm != nullptr && goal != nullptr) {
            hintIK->SetPositionAndRotation(
                engine::Vector3::Lerp(arm->position(), goal->position(), engine::Mathf::Clamp01(hint)),
                engine::Quaternion::Lerp(arm->rotation(), goal->rotation(), hint));
            // The moving target is used only when all three transforms exist; otherwise the hand
            // stays on ArmIK.
            ik->leftHandTarget = hintIK;
        }
        ik->ikGoalAmmount = weapon->ReloadIKGoalTotalAmmount.Evaluate(t);
    }
    if (platform::LimbIK* limb = ik->leftHandIK.Get()) {
        limb->target = ik->leftHandTarget;
        // An amount of 0 counts as not set and gives full weight, while 0.3 is used as it is.
        const float goal = ik->leftIkActive ? (ik->ikGoalAmmount > 0.0f ? ik->ikGoalAmmount : 1.0f) : 0.0f;
        MoveLimbWeights(*limb, goal, kReloadLeftHandBlendIn * weapon->WeaponIKSpeedScale, dt);
    }
    if (weapon->ReloadIKLookAt && !weapon->ReloadIKLookAtCurve) {
        // Turning the parent leaves the socket's own rotation alone; UpdateWeaponIK brings the
        // parent back to its default afterwards.
        const engine::Vector3 point =
            weapon->ReloadIKLookAtForward ? transform().position() + weapon->LookIKForward() : AimTarget();
        engine::Transform* socket = weapon->IsSwapped ? WeaponL.Get() : WeaponR.Get();
        if (engine::Transform* parent = socket != nullptr ? socket->parent() : nullptr) parent->LookAt(point);
    }
}

// Fits the solvers to a weapon: the aim chain runs through the arm that holds it, the limb chain
// through the other arm.
void CharacterControl::SetupWeaponIK(const WeaponControl& weapon) {
    game::CharacterIK* component = CharacterIK.Get();
    if (component == nullptr) return;
    platform::LimbIK* limb = component->leftHandIK.Get();
    // Set before the IK() test, so it applies even to a character whose IK flag is off.
    if (limb != nullptr)
        limb->maintainRotationWeight =
            weapon.TransformState != nullptr ? 0.0f : weapon.LimbIKMaintainRotation;
    game::CharacterIK* ik = IK();
    if (ik == nullptr) return;
    ik->leftIkActive = weapon.HasWeaponIK();
    ik->lookObj = nullptr;
    ik->HandRotationBone = weapon.HandRotationBone;
    ik->HandRotationTransform = weapon.HandRotationTransform;
    if (platform::AimIK* aim = ik->aimIK.Get()) {
        aim->axis = weapon.AimIKAxis;
        const auto& chain = weapon.IsLeftHanded ? aimTransformsLeft : aimTransformsRight;
        ik->SetAimChain(chain, &transform());
        ik->SetAimBoneWeight(0, 0.1f);
        ik->SetAimBoneWeight(1, kChestAimWeight);
        // The hand stands for the whole arm here. With it, bone 2 gets 0.05 and bones 3 to 5 get
        // 0.5; without it, bones 2 to 4 get 0.5 and the last one is left alone.
        if (chain[CharacterIK::kAimChainLength - 1]) {
            ik->SetAimBoneWeight(2, kChestAimWeight);
            for (int bone = 3; bone < CharacterIK::kAimChainLength; ++bone)
                ik->SetAimBoneWeight(bone, kArmAimWeight);
        } else {
            for (int bone = 2; bone < CharacterIK::kAimChainLength - 1; ++bone)
                ik->SetAimBoneWeight(bone, kArmAimWeight);
            engine::Log::Warning("Missing bones on {}: expected 6", ik->gameObject().name());
        }
    }
    if (limb != nullptr) {
        const engine::Animator* animator = Animator();
        // The opposite side from the aim chain, since this limb supports the weapon.
        const auto& bones = weapon.IsLeftHanded ? kLimbBonesRight : kLimbBonesLeft;
        const auto bone = [&](std::size_t i) {
            return animator != nullptr ? animator->GetBoneTransform(bones[i]) : nullptr;
        };
        limb->SetChain(bone(0), bone(1), bone(2), &transform());
        limb->bendModifier = weapon.LimbIKBendModifier;
    }
}

// Takes one step towards 0 per call, so it has to be called each frame until the weight is gone,
// 0.2 s from full weight. It works even when the IK flag is off.
void CharacterControl::FadeLeftHandIK() {
    game::CharacterIK* component = CharacterIK.Get();
    platform::LimbIK* limb = component != nullptr ? component->leftHandIK.Get() : nullptr;
    if (limb != nullptr) MoveLimbWeights(*limb, 0.0f, kWeightBlendOut, engine::Time::DeltaTime());
}

}  // namespace game
