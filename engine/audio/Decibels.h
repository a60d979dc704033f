#pragma once

namespace engine {

// Conversions between mixer levels in decibels and linear amplitude factors.
struct Decibels {
    // At or below this level a group is silent (gain exactly 0), as is minus infinity.
    static constexpr float Silence = -80.0f;
    // Levels above this are treated as this (a factor of 10), so no level can blow up the mix.
    static constexpr float Loudest = 20.0f;

    // 10^(dB/20); 0 at or below Silence and for NaN.
    static float ToGain(float decibels);
    // 20 log10(gain), clamped to [Silence, Loudest]; Silence for a gain of 0 or less and for NaN.
    static float FromGain(float gain);
};

}  // namespace engine
