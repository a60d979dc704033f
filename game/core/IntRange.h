#pragma once

#include "engine/assets/JsonRecord.h"

namespace game {

// An integer interval of configurations; {0, 0} means none is set.
struct IntRange {
    int Min = 0;
    int Max = 0;

    static void Fields(engine::RecordFields<IntRange>& f) {
        f.Add("Min", &IntRange::Min);
        f.Add("Max", &IntRange::Max);
    }
};

}  // namespace game
