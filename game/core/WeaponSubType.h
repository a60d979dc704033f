#pragma once

namespace game {

// The animation variant within a weapon type, written to the animator's "WeaponSubType"; stored as these
// numbers.
enum class WeaponSubType {
    None = 0,
    Shotgun = 1,
    Rifle = 2,
    Reserved = 3,
    Knife = 4,
    Human = 5,
    SniperRifle = 6,
    Chainsaw = 7,
    AxeOrPipe = 8,
    Sword = 9,
    Grenade = 10,
    Minigun = 11,
    FirstAid = 12,
    Spear = 13,
    FoodMeat = 14,
    HumanKnuckles = 15,
    Flamethrower = 16,
    Bow = 17,
};

}  // namespace game
