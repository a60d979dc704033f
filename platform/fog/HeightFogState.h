#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace platform {

// The height fog as seen from one point, all volumes blended in.
struct HeightFogState {
    float intensity = 0.0f;           // 0..1
    float skyboxFogIntensity = 0.0f;  // 0..1
    float startDistance = 0.0f;       // metres from the viewer where the fog begins
    float baseHeight = 0.0f;          // metres: full fog below
    float fadeHeight = 0.0f;          // metres above baseHeight over which it thins out
    engine::Color startColor;
    engine::Color endColor;
    engine::Vector3 lightDirection;  // the sun's forward axis; zero without a sun
};

}  // namespace platform
