#pragma once

namespace game {

// The tool class of a weapon, read by interaction conditions, loot chances and recipes; stored as these
// numbers.
enum class WeaponClass {
    None = 0,
    ChainSaw = 1,
    Axe = 2,
    Sword = 3,
    Rebar = 4,
    Knife = 5,
    Crowbar = 6,
};

}  // namespace game
