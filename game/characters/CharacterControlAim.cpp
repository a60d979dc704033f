#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/WeaponControl.h"

namespace game {
namespace {

constexpr float kNearZero = 1e-10f;
constexpr float kManualAimStep = 1000.0f;
constexpr float kAimAtTargetHold = 1.5f;  // s an aim at a target is kept after the target is lost

}  // namespace

engine::Vector3 CharacterControl::AimTarget() const {
    return transform().position() + AimTargetRelative;
}

void CharacterControl::UpdateAimTarget() {
    WeaponControl* weapon = Weapon.Get();
    if (weapon == nullptr) return;
    const float now = engine::Time::time();
    const engine::Vector3 position = transform().position();
    const engine::Vector3 rest = weapon->transform().forward() * weapon->Range().Max;
    const bool melee = weapon->WeaponType == WeaponType::Melee;
    const LookAtConfig& look = melee ? Config().LookAtConfigMelee : Config().LookAtConfigRanged;
    float distance = look.MinDistance;

    engine::Vector3 aim = rest;
    if (!Flags.IsScopeActive && !Flags.ManualAim) {
        if (const CharacterControl* target = Target.Get()) {
            if (Timings.aimAtTargetTime == 0.0f) Timings.aimAtTargetTime = now + kAimAtTargetHold;
            const engine::Vector3 predicted = weapon->AimPrediction(*target, *this);
            if (predicted.SqrMagnitude() >= kNearZero) aim = predicted;
            Fields.LastTargetPosition = aim;
            if (target->IsLayingDown()) distance = look.MinDistanceKnocked;
        } else if (Timings.aimAtTargetTime != 0.0f && now >= Timings.aimAtTargetTime) {
            Timings.aimAtTargetTime = 0.0f;
        }
    }
    if (const engine::Transform* poi = POIAim.Get()) {
        aim = poi->position() - position;
        Fields.LastTargetPosition = aim;
    }

    engine::Vector3 wanted = aim + transform().rotation() * weapon->ScopeRotation;
    const float length = wanted.Magnitude();
    engine::Vector3 forward = transform().forward();
    forward.y = 0.0f;
    forward = forward.Normalized();
    const float off = length > 1e-5f ? engine::Vector3::Angle(forward, wanted / length) : 0.0f;
    float pull = 0.0f;
    if (off > look.AngleLimit && look.AngleLimitNormalize > 0.0f)
        pull = (off - look.AngleLimit) / look.AngleLimitNormalize;
    if (length < distance && distance > 0.0f) pull += (distance - length) / distance;
    pull = engine::Mathf::Clamp01(pull);
    wanted = wanted + (rest - wanted) * pull;

    if (AimTargetRelative.SqrMagnitude() < kNearZero) {
        AimTargetRelative = wanted;
    } else {
        const float step =
            Flags.ManualAim ? kManualAimStep : Config().AgentConfig.AimSmoothing * engine::Time::DeltaTime();
        AimTargetRelative = engine::Vector3::MoveTowards(AimTargetRelative, wanted, step);
    }
    AimTargetRelativeNoOffset = aim + (rest - aim) * pull;
    if (engine::Transform* aimTransform = AimTargetTransform.Get())
        aimTransform->SetPositionAndRotation(AimTarget(), transform().rotation());
}

}  // namespace game
