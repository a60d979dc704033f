#include "game/characters/ArmorControl.h"

#include <algorithm>

#include "game/core/Armor.h"

namespace game {

float ArmorControl::CalculatePenetrationDamage(float baseDamage, float armorPenetration) const {
    const auto* armor = dynamic_cast<const game::Armor*>(Armor.get());
    const float resistance = armor != nullptr ? armor->DamageResitance : 0.0f;
    const float threshold = armor != nullptr ? armor->DamageThreshold : 0.0f;
    // Damage 50, threshold 20, penetration 5 and resistance 95 give 0.1 * (50 - 15) = 3.5.
    // Penetration beyond the threshold adds no damage.
    return (100.0f - std::min(resistance, 90.0f)) / 100.0f *
           std::max(0.0f, baseDamage - std::max(0.0f, threshold - armorPenetration));
}

}  // namespace game
