#pragma once

#include "engine/assets/JsonRecord.h"
#include "engine/math/Random.h"

namespace game {

// A float range of templates and sound events, drawn with the engine's random float (both ends included).
struct RangedFloat {
    float minValue = 0.0f;
    float maxValue = 0.0f;

    float Draw() const { return engine::Random::Range(minValue, maxValue); }

    static void Fields(engine::RecordFields<RangedFloat>& f) {
        f.Add("minValue", &RangedFloat::minValue);
        f.Add("maxValue", &RangedFloat::maxValue);
    }
};

}  // namespace game
