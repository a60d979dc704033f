/*
 * Both conversions use negated comparisons so NaN falls into the silent branch; -20 dB becomes
 * 10^(-20/20) = 0.1, and 0.1 converts back to -20.
 */
#include "engine/audio/Decibels.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Decibels::ToGain(float decibels) {
    if (!(decibels > Silence)) return 0.0f;  // also NaN
    return std::pow(10.0f, std::min(decibels, Loudest) / 20.0f);
}

float Decibels::FromGain(float gain) {
    if (!(gain > 0.0f)) return Silence;
    return std::clamp(20.0f * std::log10(gain), Silence, Loudest);
}

}  // namespace engine
