#pragma once

#include <cstdint>

namespace game {

// Sums of Perlin noise for camera shake, each sample mapped to -0.5..0.5.
struct NoiseGenerators {
    // The frame (engine::Time::FrameCount) of the cached FbmUniform value; -1 before the first.
    static inline std::int64_t fbm_frame = -1;
    static inline float fbm_value = 0.0f;

    // One sample in -0.5..0.5.
    static float FbmSimple(float x, float y);
    // octaves samples, the amplitude halving and the coordinates doubling each time.
    static float Fbm(float x, float y, int octaves);
    // Fbm at most once per frame: later calls in the same frame return the first result whatever their
    // arguments.
    static float FbmUniform(float x, float y, int octaves);
};

}  // namespace game
