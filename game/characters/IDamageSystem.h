#pragma once

#include "game/characters/DamageInfo.h"

namespace game {

class CharacterControl;

// Applies damage to characters and answers from its log; offered by the combat subsystem through
// Provider<IDamageSystem>.
class IDamageSystem {
public:
    virtual ~IDamageSystem() = default;
    // False when refused (a repeated cast, a dead target, a friend, no source).
    virtual bool ApplyDamage(const DamageInfo& info) = 0;
    // Positive damage logged in the last `timespan` seconds, by `source` to `target` (either may be null
    // for any).
    virtual float GetDamageDone(const CharacterControl* target, const CharacterControl* source,
                                float timespan) const = 0;
    virtual float GetDamageRecieved(const CharacterControl& target, float timespan) const = 0;
};

}  // namespace game
