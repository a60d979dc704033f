#pragma once

#include "engine/assets/JsonRecord.h"
#include "engine/math/SeededRandom.h"

namespace platform {

// A whole-number range of the generator, both ends included: {"min": 2, "max": 4}.
struct IntRange {
    int min = 1;
    int max = 1;

    // min when max is below it.
    int Draw(engine::SeededRandom& random) const { return random.Range(min, max); }

    static void Fields(engine::RecordFields<IntRange>& fields) {
        fields.Add("min", &IntRange::min).Add("max", &IntRange::max);
    }
};

}  // namespace platform
