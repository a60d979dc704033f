#pragma once

#include "engine/assets/JsonRecord.h"

namespace game {

// A float interval of templates and configurations: a closest and a farthest value.
struct FloatRange {
    float Min = 0.0f;
    float Max = 0.0f;

    static void Fields(engine::RecordFields<FloatRange>& f) {
        f.Add("Min", &FloatRange::Min);
        f.Add("Max", &FloatRange::Max);
    }
};

}  // namespace game
