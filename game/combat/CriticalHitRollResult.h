#pragma once

namespace game {

// What a critical hit does: the damage factor and at most one effect on the target. The roll never sets
// Crippled or Blindness.
struct CriticalHitRollResult {
    float Modifier = 1.0f;
    bool KnockOut = false;
    bool KnockDown = false;
    bool Crippled = false;
    bool Blindness = false;
    bool Stunned = false;

    static CriticalHitRollResult Default() { return {}; }
    bool operator==(const CriticalHitRollResult&) const = default;
};

}  // namespace game
