#pragma once

namespace game {

// Bits of AreaTemplate.Flags.
enum class AreaFlags {
    None = 0,
    InteriorBuildings = 1,
    Reserved_2 = 2,
    Reserved_4 = 4,
};

}  // namespace game
