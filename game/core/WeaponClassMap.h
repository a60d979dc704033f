#pragma once

#include "game/core/SerializableMap.h"
#include "game/core/WeaponClass.h"

namespace game {

// An authored number per weapon class (loot chances, recipes, interaction conditions).
using WeaponClassMap = SerializableMap<WeaponClass, float>;

}  // namespace game
