/*
 * Layers Perlin samples into a signed signal and can hold one result for the length of a frame.
 */
#include "game/core/NoiseGenerators.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace game {

float NoiseGenerators::FbmSimple(float x, float y) {
    return (2.0f * engine::Mathf::PerlinNoise(x, y) - 1.0f) * 0.5f;
}

// Three octaves weigh 1 + 0.5 + 0.25, so the sum stays within -0.875..0.875; zero or fewer octaves
// give 0.
float NoiseGenerators::Fbm(float x, float y, int octaves) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * FbmSimple(x, y);
        amplitude *= 0.5f;
        x *= 2.0f;
        y *= 2.0f;
    }
    return sum;
}

float NoiseGenerators::FbmUniform(float x, float y, int octaves) {
    const std::int64_t frame = engine::Time::FrameCount();
    if (frame != fbm_frame) {
        fbm_frame = frame;
        fbm_value = Fbm(x, y, octaves);
    }
    return fbm_value;
}

}  // namespace game
