#pragma once

#include "engine/core/Handle.h"

namespace game {

class WeaponControl;

// What a hit component hands the damage system about the weapon behind a contact.
struct WeaponHitSource {
    engine::Handle<WeaponControl> Weapon;  // its template's damage range is drawn; its owner is the source
    bool AlwaysCrit = false;
    float BonusCritChance = 0.0f;  // percent points
    bool Flamable = false;
    bool Explosive = false;
};

}  // namespace game
