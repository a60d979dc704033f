#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/characters/HitPart.h"

namespace game {

class CharacterControl;
class WeaponControl;

// One damage or healing event handed to the damage system, made by the caller for each event. The damage
// system refuses a cast id it has already applied from that source to that target.
struct DamageInfo {
    float Damage = 0.0f;  // above 0 damages, below 0 heals
    float DamageModResistance = 0.0f;
    float DamageModThreshold = 0.0f;
    engine::Vector3 DamageVelocity;  // its direction picks the knock-back, its length the hit reaction
    engine::Vector3 HitPoint;
    engine::Handle<CharacterControl> Source;  // attacker or healer; required
    engine::Handle<CharacterControl> Target;  // required
    game::HitPart HitPart = game::HitPart::None;
    bool AlwaysCrit = false;
    float BonusCritChance = 0.0f;          // percent points
    engine::Handle<WeaponControl> Weapon;  // empty only for healing by items
    int CastId = 0;                        // 0: no de-duplication and no log entry
    bool Flameable = false;
    bool Explosive = false;
    engine::Handle<engine::Collider> Collider;  // the collider hit, if any
};

}  // namespace game
