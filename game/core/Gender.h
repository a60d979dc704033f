#pragma once

#include <span>

#include "game/core/EnumEntry.h"

namespace game {

// A character's body kind, for item icons, appearance and profiles; stored as these numbers.
enum class Gender {
    Male = 0,
    Female = 1,
    Zombie = 2,
    Mutant = 3,
    Mech = 4,
    Creature = 5,
    Any = 100,
};

std::span<const EnumEntry<Gender>> EnumEntries(Gender);

}  // namespace game
