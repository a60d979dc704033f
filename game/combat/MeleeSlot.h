#pragma once

namespace game {

// The limb a blow strikes with (the option of a melee strike's animation event), or the weapon's own place;
// stored as these numbers.
enum class MeleeSlot {
    RightHand = 0,
    LeftHand = 1,
    RightFoot = 2,
    LeftFoot = 3,
    Head = 4,
    InPlace = 5,
};

}  // namespace game
