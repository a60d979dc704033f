#pragma once

namespace game {

// The body part a hit lands on; stored as these numbers. None for events without a hit box.
enum class HitPart { None = 0, Head = 1, Arms = 2, Torso = 3, Groin = 4, Legs = 5 };

}  // namespace game
