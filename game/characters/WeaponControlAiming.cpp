/*
 * Gates inverse kinematics of the owner's head and weapon arm, and supplies two look offsets built
 * from the owner's yaw and the weapon's range. The methods only read state, and without an owner
 * they return false or a zero vector.
 */
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/WeaponControl.h"

namespace game {
namespace {

// The owner's facing with pitch and roll left out.
engine::Vector3 PlanarFacing(const CharacterControl& owner) {
    const float yaw = owner.transform().eulerAngles().y;
    // Rotating a unit vector by yaw alone keeps it level, so scaling by range gives a purely
    // horizontal distance.
    return engine::Quaternion::Euler(0.0f, yaw, 0.0f) * engine::Vector3::Forward();
}

}  // namespace

bool WeaponControl::HasLookIK() const {
    const CharacterControl* owner = Owner.Get();
    if (!NoAimLookIK || !LookIK || owner == nullptr) return false;
    if (owner->IsLayingDown() || owner->IsOnFire() || owner->Flags.IsCrawling || owner->IsThrowing() ||
        owner->IsManualReload())
        return false;
    return !IsWeaponMelee() && (!IsReloading() || ReloadIKActive);
}

bool WeaponControl::HasWeaponIK() const {
    const CharacterControl* owner = Owner.Get();
    if (owner == nullptr) return false;
    if (!(AimIK || (AttackAimIK && owner->IsShooting()))) return false;
    // Aiming passes outright; at rest ArmIKAtRest is needed, and with ArmIKAtRestOnlyFrenzy also
    // set, the owner's Frenzy flag too.
    if (!(Aiming || (ArmIKAtRest && !(ArmIKAtRestOnlyFrenzy && !owner->Flags.Frenzy)))) return false;
    if (owner->IsLayingDown() || owner->IsOnFire() || owner->Flags.IsCrawling || owner->IsThrowing() ||
        owner->IsManualReload())
        return false;
    return !IsWeaponMelee() && (!IsReloading() || ReloadIKActive);
}

engine::Vector3 WeaponControl::LookIKForward() const {
    const CharacterControl* owner = Owner.Get();
    if (owner == nullptr) return engine::Vector3::Zero();
    return PlanarFacing(*owner) * Range().Max + engine::Vector3::Up();
}

engine::Vector3 WeaponControl::LookIKDown() const {
    const CharacterControl* owner = Owner.Get();
    if (owner == nullptr) return engine::Vector3::Zero();
    // At yaw 0 with Range().Min 2, this gives 2 ahead and 1 down.
    return PlanarFacing(*owner) * Range().Min - engine::Vector3::Up();
}

}  // namespace game
