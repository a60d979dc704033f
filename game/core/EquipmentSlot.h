#pragma once

#include <span>

#include "game/core/EnumEntry.h"

namespace game {

// The slot an item occupies when equipped; stored as these numbers.
enum class EquipmentSlot {
    None = 0,
    Head = 1,
    Neck = 2,
    Shoulder = 3,
    Shirt = 4,
    Chest = 5,
    Belt = 6,
    Legs = 7,
    Feet = 8,
    Wrist = 9,
    Gloves = 10,
    Finger_1_Top = 11,
    Finger_2_Bottom = 12,
    Trinket_1_Top = 13,
    Trinket_2_Bottom = 14,
    Back = 15,
    Main_Weapon = 16,
    Secondary_Weapon = 17,
    RangedThrowable = 18,
    Tabard = 19,
    Ammo = 20,
    FirstAid = 21,
    CraftUtility = 22,
};

std::span<const EnumEntry<EquipmentSlot>> EnumEntries(EquipmentSlot);

}  // namespace game
