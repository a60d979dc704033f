#pragma once

#include <cstddef>
#include <functional>

namespace game {

// One logged damage or healing event: who hit whom with which cast, how much (negative heals) and when
// (game time, s). Entries are keyed by source, cast and target; the amount and time take no part.
struct DamageLogEntry {
    int SourceId = 0;
    int CastId = 0;
    int TargetId = 0;
    float Damage = 0.0f;
    float Time = 0.0f;

    bool operator==(const DamageLogEntry& other) const {
        return SourceId == other.SourceId && CastId == other.CastId && TargetId == other.TargetId;
    }
};

struct DamageLogEntryHash {
    std::size_t operator()(const DamageLogEntry& entry) const {
        std::size_t hash = std::hash<int>{}(entry.SourceId);
        hash = hash * 31u + std::hash<int>{}(entry.CastId);
        return hash * 31u + std::hash<int>{}(entry.TargetId);
    }
};

}  // namespace game
