#pragma once

#include <cstdint>

#include "engine/assets/JsonRecord.h"

namespace game {

// Statistics of the whole installation.
struct AnalyticsGlobalStats {
    int RewardedAds = 0;               // rewarded advertisements shown
    float TotalTimePlayed = 0.0f;      // seconds of play in all
    std::int64_t ReviewRequested = 0;  // local date-time ticks (100 ns) of the last review request; 0 = never

    static void Fields(engine::RecordFields<AnalyticsGlobalStats>& f) {
        f.Add("RewardedAds", &AnalyticsGlobalStats::RewardedAds)
            .Add("TotalTimePlayed", &AnalyticsGlobalStats::TotalTimePlayed)
            .Add("ReviewRequested", &AnalyticsGlobalStats::ReviewRequested);
    }
    bool operator==(const AnalyticsGlobalStats&) const = default;
};

}  // namespace game
