#pragma once

#include "game/characters/DamageInfo.h"

namespace game {

// Applies damage to characters; offered by the combat subsystem through Provider<IDamageSystem>.
class IDamageSystem {
public:
    virtual ~IDamageSystem() = default;
    // False when refused (a repeated cast, a dead or god-like target).
    virtual bool ApplyDamage(const DamageInfo& info) = 0;
};

}  // namespace game
