#pragma once

#include "engine/assets/JsonRecord.h"

namespace game {

// A character's hunger and energy (1 = full). Nothing changes them yet; they travel with the profile and
// feed its hash.
class CharacterIndicators {
public:
    float Hunger = 0.0f;
    float Energy = 0.0f;

    // Hunger 1, Energy 1: the initial value of every character and profile.
    static CharacterIndicators Default() { return CharacterIndicators{1.0f, 1.0f}; }

    static void Fields(engine::RecordFields<CharacterIndicators>& f);

    // Both floats exactly equal.
    bool Equals(const CharacterIndicators& other) const {
        return Hunger == other.Hunger && Energy == other.Energy;
    }
    bool operator==(const CharacterIndicators& other) const { return Equals(other); }
    int GetHashCode() const;
};

}  // namespace game
