#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace engine {

enum class AmbientMode { Skybox, Trilight, Flat };
enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene-wide look: ambient light, fog, the sky and the sun. Plain values the game writes in Current()
// and the viewer reads; Current() goes back to these defaults at every world reset.
struct RenderSettings {
    AmbientMode ambientMode = AmbientMode::Skybox;
    // Also the single ambient colour of the Flat mode ("ambient light").
    Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
    float ambientIntensity = 1.0f;
    float reflectionIntensity = 1.0f;  // 0..1

    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;       // exponential modes
    float fogStartDistance = 0.0f;  // metres, linear mode
    float fogEndDistance = 300.0f;  // metres, linear mode

    // Drawn behind everything by cameras that clear to the sky; the game's own material (change it freely).
    std::shared_ptr<Material> skybox;
    // The directional light the sky follows.
    Handle<Light> sun;

    static RenderSettings& Current();
};

}  // namespace engine
