#pragma once

namespace game {

// The allowed range of an authored float pair, for content tools; no effect at run time.
struct MinMaxRangeAttribute {
    float Min;
    float Max;

    constexpr MinMaxRangeAttribute(float min, float max) : Min(min), Max(max) {}
};

}  // namespace game
