#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/characters/DamageInfo.h"
#include "game/characters/HitPart.h"

namespace game {

class CharacterControl;
class Weapon;
class WeaponControl;

// What a hit component hands the damage system about the weapon behind a contact.
struct WeaponHitSource {
    engine::Handle<WeaponControl> Weapon;  // its template's damage range is drawn; its owner is the source
    bool AlwaysCrit = false;
    float BonusCritChance = 0.0f;  // percent points
    bool Flamable = false;
    bool Explosive = false;

    // The damage event of a contact on `target`: an amount drawn from `weaponTemplate`'s damage range, the
    // weapon's owner as the source.
    DamageInfo ToDamageInfo(const game::Weapon& weaponTemplate, CharacterControl& target,
                            engine::Collider* collider, game::HitPart hitPart, int castId,
                            const engine::Vector3& damageVelocity, const engine::Vector3& hitPoint) const;
};

}  // namespace game
