/*
 * Steers where a character looks, aims its scope and holds its hand target. Drag input waits in
 * Fields.lookDelta or in the weapon's ScopeDelta until the parameterless UpdateScope turns it into
 * rotation and clears it. UpdateLookTarget then moves the look point stored in the character's IK,
 * fades the solver weight and copies the point to a scene transform. A zero vector in a stored
 * look or hand point means "not set yet", and ResetLook relies on that to make the next update
 * start afresh.
 */
#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterIK.h"
#include "game/characters/IControlSettings.h"
#include "game/characters/WeaponControl.h"
#include "game/core/Layers.h"
#include "game/core/Provider.h"

namespace game {
namespace {

constexpr int kWeaponLayer = static_cast<int>(Layers::Weapon);
// Only the initial reservation for a bone's child list; a bone with more children still gets them
// all.
constexpr std::size_t kBoneChildCapacity = 6;
constexpr float kManualAimLookScale = 0.85f;
constexpr float kScopeMoveHold = 1.0f;    // s a scope drag keeps the scope moving
constexpr float kLookHomeSpeed = 250.0f;  // m/s the look point returns straight ahead
constexpr float kPoiLookMinDistance = 0.5f;
constexpr float kHandReach = 0.8f;             // m from the chest at which the hand target is the hand
constexpr float kHandTargetAhead = 2.0f;       // m ahead of the chest the hand target rests
// Multiplied by the frame time in HandTarget, so a 0.02 s frame gives a smooth time of 0.2 s.
constexpr float kHandTargetSmoothing = 10.0f;  // frames of smooth time
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

// The saved sensitivities, or their defaults while no profile is loaded.
const SettingsControls& ControlSettings() {
    static const SettingsControls defaults;
    const IControlSettings* settings = Provider<IControlSettings>::Get();
    const SettingsControls* controls = settings != nullptr ? settings->Controls() : nullptr;
    return controls != nullptr ? *controls : defaults;
}

}  // namespace

// Spends the stored drag on one of two rotations: the weapon's while its scope is active,
// otherwise the character's look. Characters other than the player return at once.
void CharacterControl::UpdateScope() {
    if (!IsPlayer()) return;
    // Drags are scaled by unscaled time, so a changed time scale does not alter how fast the view
    // turns. scopeTime below counts scaled time instead.
    const float dt = engine::Time::UnscaledDeltaTime();
    WeaponControl* weapon = Weapon.Get();
    if (weapon != nullptr && weapon->HasScope && weapon->IsScopeActive) {
        Timings.scopeTime += engine::Time::DeltaTime();
        const float sensitivity = ControlSettings().ScopeSensivity;
        engine::Vector3& scope = weapon->ScopeRotation;
        scope.x = 0.0f;
        scope.y += weapon->ScopeDelta.x * dt * sensitivity;
        scope.z += weapon->ScopeDelta.z * dt * sensitivity;
        scope.y = std::clamp(scope.y, -weapon->AimYMaxAngle, weapon->AimYMaxAngle);
        weapon->LastScopeDelta = weapon->ScopeDelta;
        // The drag is cleared once applied, or it would turn the scope again next frame;
        // LastScopeDelta keeps a copy. Look input and rotation are zeroed too, so nothing gathered
        // while scoped turns the character when the scope closes.
        weapon->ScopeDelta = engine::Vector3::Zero();
        Fields.lookDelta = engine::Vector3::Zero();
        Fields.lookRotation = engine::Vector3::Zero();
        return;
    }
    if (weapon != nullptr) weapon->ScopeRotation = engine::Vector3::Zero();
    // While look rotation is blocked, input is dropped rather than saved, so the view does not
    // jump when the block ends.
    if (!Flags.CanLookRotate) Fields.lookDelta = engine::Vector3::Zero();
    // With a 0.02 s frame, a sensitivity of 5 and manual aim, the factor is 0.02 * 5 * 0.85 =
    // 0.085, so a delta of 10 turns the look by 0.85 against the sign of the drag.
    Fields.lookAcceleration =
        dt * ControlSettings().LookSensivity * (Flags.ManualAim ? kManualAimLookScale : 1.0f);
    Fields.lookRotation -= Fields.lookDelta * Fields.lookAcceleration;
    Fields.lookDelta = engine::Vector3::Zero();
}

// Stores a drag for the next parameterless UpdateScope. The delta replaces the previous one
// instead of adding to it, so of two drags before that update only the later counts.
void CharacterControl::UpdateScope(float deltaX, float deltaY) {
    Timings.scopeMoveTime = engine::Time::time() + kScopeMoveHold;
    if (WeaponControl* weapon = Weapon.Get()) weapon->ScopeDelta = engine::Vector3(deltaX, deltaY, 0.0f);
}

void CharacterControl::PlaceLookTarget(game::CharacterIK& ik) {
    engine::Transform* look = LookAtTargetTransform.Get();
    if (look == nullptr) return;
    look->SetPosition(ik.lookTarget);
    if (platform::LookAtIK* solver = ik.lookAtIk.Get()) solver->target = look;
}

// Picks a direction to look in, pulls it towards straight ahead when it is too far aside or too
// close, and moves the IK look point there at a limited speed. Without a usable weapon look, the
// point goes home and the weight fades to zero.
void CharacterControl::UpdateLookTarget() {
    game::CharacterIK* ik = StaticFlags.HasCharacteIK ? CharacterIK.Get() : nullptr;
    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 forward = PlanarForward();
    const engine::Vector3 head = HeadPosition();
    engine::Vector3 ahead = head + forward;
    // An unset point starts straight ahead; otherwise it would sweep in from the world origin.
    if (ik != nullptr && ik->lookTarget == engine::Vector3::Zero()) ik->lookTarget = ahead;
    WeaponControl* weapon = Weapon.Get();
    float minDistance = 0.0f;
    const LookAtConfig& look = LookConfig(weapon, minDistance);
    float rate = 100.0f;
    // Sets how quickly the look weight may change. With a transition speed of 2 and a 0.02 s
    // frame, the step is 0.04 normally, so a full fade takes 25 frames, but 1.0 when sprinting,
    // which finishes it in one.
    if (ik != nullptr && !IsLayingDown() && !IsOnFire() && !IsUsing()) rate = IsSprinting() ? 25.0f : 1.0f;
    const float weightStep = rate * dt * look.LookWeightTransitionSpeed;
    if (ik == nullptr) return;

    // Captures by reference, and both calls come before ahead is changed, so home is the point
    // straight in front of the head.
    const auto lookHome = [&] {
        ik->lookTarget = engine::Vector3::MoveTowards(ik->lookTarget, ahead, kLookHomeSpeed * dt);
        ik->lookGizmo = ahead;
        ik->SetLookWeight(engine::Mathf::MoveTowards(ik->LookWeight(), 0.0f, weightStep));
        PlaceLookTarget(*ik);
    };
    const bool aimingLook = weapon != nullptr && !IsSprinting() &&
                            (weapon->HasWeaponIK() || weapon->HasLookIK() ||
                             (weapon->IsReloading() && weapon->ReloadLookIK && weapon->Aiming));
    if (engine::Time::time() < Timings.koTime || weapon == nullptr || IsUsing()) {
        lookHome();
    } else if (!aimingLook) {
        lookHeadDirection = forward;
        lookHome();
    } else {
        engine::Vector3 toPoint;
        // The first match wins: a point of interest, then manual aim or scope, then the current
        // target. The first also replaces the configured minimum distance, and a target lying down
        // uses its own.
        if (POIAim) {
            toPoint = AimTarget() - head;
            minDistance = kPoiLookMinDistance;
        } else if (ManualAim() || Flags.IsScopeActive) {
            toPoint = AimTarget() - head;
        } else if (const CharacterControl* target = Target.Get()) {
            toPoint = target->SpinePosition() - head;
            if (target->IsLayingDown()) minDistance = look.MinDistanceKnocked;
        }
        const float length = toPoint.Magnitude();
        // A point exactly at the head has no direction and would divide by zero, so ahead keeps
        // its straight-on value.
        if (length > 0.0f) {
            const float off = engine::Vector3::Angle(forward, toPoint);
            // The excess angle as a share of the limit. With a limit of 60 degrees, a point 75
            // degrees aside gives 0.25 and one at 120 gives 1, which turns the look fully forward.
            // A limit of 0 switches this off.
            const float pastLimit = off > look.AngleLimit && look.AngleLimit > 0.0f
                                        ? (off - look.AngleLimit) / look.AngleLimit
                                        : 0.0f;
            // Closeness adds to the pull in metres: with a minimum of 2, a point 1.5 away adds
            // 0.5.
            const float pull = length < minDistance ? pastLimit + (minDistance - length) : pastLimit;
            const engine::Vector3 direction =
                engine::Vector3::Slerp(toPoint / length, forward, engine::Mathf::Clamp01(pull));
            lookHeadDirection = direction;
            ahead = head + direction;
        }
        // A far jump of the look point is taken in slerp steps about the world origin.
        const float jump = engine::Vector3::Distance(ik->lookTarget, ahead);
        // With MaxDistance 1 and a jump of 1.05, q is 0.05 / 0.1 = 0.5. The point then takes half
        // of the way to between, which becomes this frame's goal.
        if (jump > look.MaxDistance && look.MaxDistance > 0.0f) {
            const float q = (jump - look.MaxDistance) / (0.1f * look.MaxDistance);
            const engine::Vector3 between = engine::Vector3::Slerp(ik->lookTarget, ahead, q);
            ik->lookTarget = engine::Vector3::Slerp(ik->lookTarget, between, q);
            ahead = between;
        }
        ik->lookTarget = engine::Vector3::MoveTowards(ik->lookTarget, ahead, look.LookRotationSpeed * dt);
        PlaceLookTarget(*ik);
        // A weapon without LookIK still has its point tracked, but the weight fades out, so the
        // solver stops bending the body.
        ik->SetLookWeight(
            engine::Mathf::MoveTowards(ik->LookWeight(), weapon->LookIK ? 1.0f : 0.0f, weightStep));
    }
    ik->lookIkActive = ik->LookWeight() > 0.0f;
}

// Blends between a resting point ahead of the chest and the real hand. A hand 0.4 m from the chest
// gives a reach of 0.5, so the goal lies midway; from 0.8 m on it is the hand itself. Each call
// advances the smoothing, so a second call in one frame moves the point further.
engine::Vector3 CharacterControl::HandTarget() {
    const engine::Vector3 hand = GetHumanoidHandBoneCenter(engine::HumanBodyBones::RightHand, Weapon.Get());
    const engine::Vector3 chest = GetHumanoidHandBoneCenter(engine::HumanBodyBones::Chest, Weapon.Get());
    const float reach = std::min(engine::Vector3::Distance(chest, hand) / kHandReach, 1.0f);
    const engine::Vector3 rest = chest + transform().forward() * kHandTargetAhead;
    const engine::Vector3 goal = rest + (hand - rest) * reach;
    if (Fields.HandTarget == engine::Vector3::Zero()) Fields.HandTarget = goal;
    const float dt = engine::Time::DeltaTime();
    Fields.HandTarget = engine::Vector3::SmoothDamp(Fields.HandTarget, goal, Fields.HandTargetDump,
                                                    kHandTargetSmoothing * dt, kNoSpeedLimit, dt);
    return Fields.HandTarget;
}

// Clears the look state. The after-IK head and spine are refilled from the current bones, because
// HeadPosition and SpinePosition prefer those stored values and would otherwise go on answering
// with the last solve.
void CharacterControl::ResetLook() {
    if (game::CharacterIK* ik = CharacterIK.Get()) {
        ik->ikActive = true;
        ik->lookTarget = engine::Vector3::Zero();
        ik->SetLookWeight(1.0f);
        if (const engine::Transform* head = headTransform.Get()) ik->AfterIKPositions.Head = head->position();
        if (const engine::Transform* spine = spineTransform.Get())
            ik->AfterIKPositions.Spine = spine->position();
    }
    Fields.lookRotation = engine::Vector3::Zero();
    AimTargetRelative = engine::Vector3::Zero();
}

// Averages a bone with its child bones to find the middle of a hand or chest, then adds the
// weapon's grip offset. Without the bone, it falls back to the weapon's position, or the
// character's own.
engine::Vector3 CharacterControl::GetHumanoidHandBoneCenter(engine::HumanBodyBones bone,
                                                            const WeaponControl* weapon) {
    const engine::Animator* animator = Animator();
    const engine::Transform* boneTransform = animator != nullptr ? animator->GetBoneTransform(bone) : nullptr;
    if (boneTransform == nullptr)
        return weapon != nullptr ? weapon->transform().position() : transform().position();

    // The child list is built on the first request for a bone and reused afterwards. Children on
    // the weapon layer are left out, so a held weapon does not drag the centre towards itself.
    auto [cached, added] = BoneCenterTransformCache.try_emplace(bone);
    std::vector<engine::Handle<engine::Transform>>& children = cached->second;
    if (added) {
        children.reserve(kBoneChildCapacity);
        for (int i = 0; i < boneTransform->childCount(); ++i) {
            engine::Transform* child = boneTransform->GetChild(i);
            if (child->gameObject().layer() != kWeaponLayer) children.emplace_back(child);
        }
    }
    // The bone counts itself, so the divisor is at least 1 even when it has no children.
    engine::Vector3 sum = boneTransform->position();
    int count = 1;
    for (const engine::Handle<engine::Transform>& handle : children) {
        if (const engine::Transform* child = handle.Get()) {
            sum += child->position();
            ++count;
        }
    }
    engine::Vector3 center = sum / static_cast<float>(count);
    // The grip position is local to the weapon, so the weapon's rotation turns it into a world
    // offset. HandTarget passes the same weapon for hand and chest, so the offset cancels out of
    // the distance between them.
    if (const engine::Transform* grip = weapon != nullptr ? weapon->Grip.Get() : nullptr)
        center += weapon->transform().rotation() * grip->localPosition();
    return center;
}

}  // namespace game
