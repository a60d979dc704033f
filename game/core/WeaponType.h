#pragma once

namespace game {

// How a weapon is held and animated; stored in templates and tables as these numbers.
enum class WeaponType {
    Any = -1,
    Melee = 0,
    Throwable = 1,
    Twohand = 2,
    BigGun = 3,
    Onehand = 4,
    Mine = 5,
    Bow = 6,
};

}  // namespace game
