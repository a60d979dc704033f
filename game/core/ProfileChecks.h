#pragma once

#include <string_view>

#include "game/core/LocalPlayerProfile.h"

namespace game {

// The save file is outside input: what a load must correct before the game uses the profile, and what a
// write must correct before the profile is hashed. Each correction is logged as a warning naming `source`
// and the field.
struct ProfileChecks {
    // CameraSetting and HairStyle index short authored lists that the save does not know; no such list is
    // this long, and a value up to it can still be advanced without overflow.
    static constexpr int kMaxLookIndex = 255;

    // After a validated load: absent characters, places and entries are dropped; an inventory entry whose
    // InstanceId repeats an earlier one is skipped; ActiveCharacter outside the list becomes 0;
    // GameDifficulty outside 0..difficultyCount-1 becomes 0 (with a negative count only negative values are
    // corrected, the list being unknown); Gender is clamped to Male..Female and CameraSetting and HairStyle
    // to 0..kMaxLookIndex; Resolution is clamped to 5..10 and the volumes to [0, 1].
    static void AfterLoad(LocalPlayerProfile& profile, int difficultyCount, std::string_view source);
    // Before a write: every float that is not finite becomes 0 (JSON cannot hold it).
    static void BeforeWrite(LocalPlayerProfile& profile, std::string_view target);
    // The profile's hash equals its GenerateHashCode under its own version (false for other versions).
    static bool ValidateProfile(const LocalPlayerProfile& profile);
};

}  // namespace game
