#pragma once

#include <string>

#include "game/core/LevelState.h"

namespace game {

// The texts of the heads-up display's labels.
struct HudTexts {
    // "58%": the percentage rounded to the nearest whole number, halves to even.
    static std::string Health(float percent);
    // "Day 1 11:59": the whole days of the clock counted from 1, then its hours and minutes.
    static std::string Clock(TimeSpan clock);
    // The ammunition label. `ownStack`: the weapon fires its own stack (a thrown weapon) or draws on no
    // reserve, so the count alone shows: the reserve, or "∞" without a weapon entry or a reserve.
    // Otherwise the loaded count over the reserve.
    static std::string Ammunition(bool ownStack, bool hasWeaponEntry, int loaded, int reserve);
};

}  // namespace game
