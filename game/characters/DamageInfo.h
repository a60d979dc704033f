#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/characters/HitPart.h"

namespace game {

class CharacterControl;

// One damage event handed to the damage system. The damage system refuses a cast id it has already
// applied to the target.
struct DamageInfo {
    engine::Handle<engine::Component> Weapon;  // the weapon component dealing it
    int CastId = 0;
    engine::Handle<CharacterControl> Target;
    float Damage = 0.0f;  // negative heals
    bool Flameable = false;
    engine::Handle<CharacterControl> Source;  // the weapon's owner
    game::HitPart HitPart = game::HitPart::None;
};

}  // namespace game
