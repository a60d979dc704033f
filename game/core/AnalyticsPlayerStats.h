#pragma once

#include "engine/assets/JsonRecord.h"

namespace game {

// Statistics of one character.
struct AnalyticsPlayerStats {
    float TimePlayed = 0.0f;  // seconds played with this character

    static void Fields(engine::RecordFields<AnalyticsPlayerStats>& f) {
        f.Add("TimePlayed", &AnalyticsPlayerStats::TimePlayed);
    }
    bool operator==(const AnalyticsPlayerStats&) const = default;
};

}  // namespace game
