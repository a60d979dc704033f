/*
 * Fills one damage record for a weapon contact, joining what the caller knows about the contact
 * with the flags and weapon handle kept in the hit source.
 */
#include "game/combat/WeaponHitSource.h"

#include "game/characters/CharacterControl.h"
#include "game/characters/WeaponControl.h"
#include "game/core/Weapon.h"

namespace game {

DamageInfo WeaponHitSource::ToDamageInfo(const game::Weapon& weaponTemplate, CharacterControl& target,
                                         engine::Collider* collider, game::HitPart hitPart, int castId,
                                         const engine::Vector3& damageVelocity,
                                         const engine::Vector3& hitPoint) const {
    DamageInfo info;
    // The range is drawn again on each call, so two contacts made with the same castId can carry
    // different amounts.
    info.Damage = weaponTemplate.Config.Damage.Draw();
    info.DamageVelocity = damageVelocity;
    info.HitPoint = hitPoint;
    // If the handle yields no weapon, Source keeps its DamageInfo default and the rest of the
    // record is still filled.
    if (const WeaponControl* weapon = Weapon.Get()) info.Source = weapon->Owner;
    info.Target = &target;
    info.HitPart = hitPart;
    info.AlwaysCrit = AlwaysCrit;
    info.BonusCritChance = BonusCritChance;
    info.Weapon = Weapon;
    info.CastId = castId;
    info.Flameable = Flamable;
    info.Explosive = Explosive;
    info.Collider = collider;
    return info;
}

}  // namespace game
