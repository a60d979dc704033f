/*
 * Maintains the character's look-at point as an offset from an origin, which is the main camera
 * during manual aim and the character's own position otherwise. UpdateAimTarget picks a rest
 * direction, replaces it with a target or the POIAim transform when there is one, and pulls the
 * result back towards rest when it lies too far to the side or too close. It then eases the stored
 * offset towards that result. AimTarget and AimTargetNoOffset turn the stored offsets into world
 * positions, so they are only as fresh as the last update.
 */
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/WeaponControl.h"

namespace game {
namespace {

constexpr float kNearZero = 1e-10f;
constexpr float kManualAimStep = 1000.0f;
constexpr float kAimAtTargetHold = 1.5f;  // s an aim at a target is kept after the target is lost

const engine::Camera* MainCamera() {
    return engine::Camera::Main();
}

}  // namespace

bool CharacterControl::ManualAim() const {
    return Flags.ManualAim && !IsSprinting();
}

engine::Vector3 CharacterControl::AimTarget() const {
    const engine::Camera* camera = ManualAim() ? MainCamera() : nullptr;
    const engine::Vector3 origin =
        camera != nullptr ? camera->transform().position() : transform().position();
    return origin + AimTargetRelative;
}

engine::Vector3 CharacterControl::AimTargetNoOffset() const {
    return transform().position() + AimTargetRelativeNoOffset;
}

// Only the yaw is used, so a tilted body does not change the angle measured against the look
// limit.
engine::Vector3 CharacterControl::PlanarForward() const {
    return engine::Quaternion::Euler(0.0f, transform().eulerAngles().y, 0.0f) * engine::Vector3::Forward();
}

// A null weapon gets the ranged settings. The minimum distance is returned separately because the
// weapon's template may override it for its own kind, melee or ranged, while the other limits
// still come from the shared configuration.
const LookAtConfig& CharacterControl::LookConfig(const WeaponControl* weapon, float& minDistance) const {
    const bool melee = weapon != nullptr && weapon->WeaponType == WeaponType::Melee;
    const LookAtConfig& look = melee ? Config().LookAtConfigMelee : Config().LookAtConfigRanged;
    minDistance = look.MinDistance;
    const game::Weapon* weaponTemplate = weapon != nullptr ? weapon->Weapon() : nullptr;
    if (weaponTemplate != nullptr) {
        const LookAtConfigOverride& override = weaponTemplate->Config.LookAtConfigOverride;
        if (melee && override.OverrideMinDistanceMelee) minDistance = override.MinDistanceMelee;
        if (!melee && override.OverrideMinDistanceRanged) minDistance = override.MinDistanceRanged;
    }
    return look;
}

void CharacterControl::UpdateAimTarget() {
    WeaponControl* weapon = Weapon.Get();
    if (weapon == nullptr) return;
    const float now = engine::Time::time();
    const engine::Vector3 position = transform().position();
    const bool manual = ManualAim();
    const game::Weapon* weaponTemplate = weapon->Weapon();
    const engine::Camera* camera = manual ? MainCamera() : nullptr;
    engine::Vector3 rest;
    if (camera != nullptr)
        rest = camera->transform().forward() * weapon->Range().Max;
    else if (weaponTemplate != nullptr && weaponTemplate->Config.UpdateAimTarget)
        rest = weapon->LookIKForward();
    else
        rest = weapon->transform().forward() * weapon->Range().Max;
    float distance = 0.0f;
    const LookAtConfig& look = LookConfig(weapon, distance);

    engine::Vector3 aim = rest;
    if (!Flags.IsScopeActive && !manual) {
        if (const CharacterControl* target = Target.Get()) {
            // Zero means unset, so the deadline is stamped once and later updates with a target do
            // not move it.
            if (Timings.aimAtTargetTime == 0.0f) Timings.aimAtTargetTime = now + kAimAtTargetHold;
            const engine::Vector3 predicted = weapon->AimPrediction(*target, *this);
            // A prediction of almost zero length has no direction, so the rest aim stays.
            if (predicted.SqrMagnitude() >= kNearZero) aim = predicted;
            Fields.LastTargetPosition = aim;
            if (target->IsLayingDown()) distance = look.MinDistanceKnocked;
        } else if (Timings.aimAtTargetTime != 0.0f && now >= Timings.aimAtTargetTime) {
            Timings.aimAtTargetTime = 0.0f;
        }
    }
    // This sits outside the scope and manual checks, so it overrides them and any target.
    if (const engine::Transform* poi = POIAim.Get()) {
        aim = poi->position() - position;
        Fields.LastTargetPosition = aim;
    }

    const bool aimed = weapon->Aiming || weapon->IsReloading() || !weapon->AimAtRest;
    const engine::Vector3 offset = aimed ? weapon->AimOffset : weapon->AimOffsetRest;
    engine::Vector3 wanted = aim + transform().rotation() * weapon->ScopeRotation + offset;
    const float length = wanted.Magnitude();
    const float off = length > 1e-5f ? engine::Vector3::Angle(PlanarForward(), wanted / length) : 0.0f;
    // Pull is the share of the way back to rest. With a limit of 60 degrees and a normalize range
    // of 30, an aim 75 degrees off gives 0.5; a length of 1.5 against a minimum of 2 adds 0.25, so
    // the aim goes three quarters of the way.
    float pull = 0.0f;
    if (off > look.AngleLimit && look.AngleLimitNormalize > 0.0f)
        pull = (off - look.AngleLimit) / look.AngleLimitNormalize;
    if (length < distance && distance > 0.0f) pull += (distance - length) / distance;
    pull = engine::Mathf::Clamp01(pull);
    wanted = wanted + (rest - wanted) * pull;

    // An offset near zero counts as not yet set and snaps to the wanted aim instead of sweeping
    // out from the origin.
    if (AimTargetRelative.SqrMagnitude() < kNearZero) {
        AimTargetRelative = wanted;
    } else {
        const float step =
            manual ? kManualAimStep : Config().AgentConfig.AimSmoothing * engine::Time::DeltaTime();
        AimTargetRelative = engine::Vector3::MoveTowards(AimTargetRelative, wanted, step);
    }
    // Uses the same pull but leaves out the weapon offsets and the smoothing.
    AimTargetRelativeNoOffset = aim + (rest - aim) * pull;
    if (engine::Transform* aimTransform = AimTargetTransform.Get())
        aimTransform->SetPositionAndRotation(AimTarget(), transform().rotation());
}

}  // namespace game
