#pragma once

#include <span>

#include "game/core/EnumEntry.h"

namespace game {

// The kind of a saved place; stored as these numbers. The game writes Corpse and City.
enum class LocationType {
    Generic = 0,
    Corpse = 1,
    Tent = 2,
    City = 3,
};

std::span<const EnumEntry<LocationType>> EnumEntries(LocationType);

}  // namespace game
