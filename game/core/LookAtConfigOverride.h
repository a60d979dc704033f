/*
 * Pairs each minimum distance with its own flag, so that a distance of 0 can be told from one that
 * was not set.
 */
#pragma once

#include "engine/assets/JsonRecord.h"

namespace game {

// A weapon's replacement for the shared look-at configuration's minimum distances.
struct LookAtConfigOverride {
    // Both flags start false, so a default-constructed value asks for no replacement.
    bool OverrideMinDistanceRanged = false;
    float MinDistanceRanged = 0.0f;
    bool OverrideMinDistanceMelee = false;
    float MinDistanceMelee = 0.0f;

    static void Fields(engine::RecordFields<LookAtConfigOverride>& f) {
        f.Add("OverrideMinDistanceRanged", &LookAtConfigOverride::OverrideMinDistanceRanged);
        f.Add("MinDistanceRanged", &LookAtConfigOverride::MinDistanceRanged);
        f.Add("OverrideMinDistanceMelee", &LookAtConfigOverride::OverrideMinDistanceMelee);
        f.Add("MinDistanceMelee", &LookAtConfigOverride::MinDistanceMelee);
    }
};

}  // namespace game
