#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "platform/fog/HeightFogState.h"

namespace platform {

class HeightFogOverride;

// The global height fog of a level: fog that starts at a distance from the viewer and lies thickest below a
// height, with colours from its start to its end distance. Override volumes bound to it (HeightFogOverride)
// change its intensities near them.
class HeightFog final : public engine::Behaviour {
public:
    // Authored.
    float fogBlend = 1.0f;   // 0..1: how much of this fog's intensities is shown (interiors lower it)
    float intensity = 0.5f;  // 0..1
    float skyboxFogIntensity = 1.0f;  // 0..1
    float startDistance = 10.0f;      // metres
    float baseHeight = 0.0f;          // metres
    float fadeHeight = 50.0f;         // metres
    engine::Color startColor{0.5f, 0.6f, 0.7f, 1.0f};
    engine::Color endColor{0.7f, 0.8f, 0.9f, 1.0f};
    // The light whose direction the fog glows toward; an override volume's Setup gives it one.
    engine::Handle<engine::Light> sun;

    static void Fields(engine::FieldTable<HeightFog>& table);

    // The fog seen from `viewer`: this fog's values with its intensities times fogBlend; then each enabled
    // volume bound to it, by ascending priority (in binding order among equals), pulls the intensities toward
    // its own by its weight at `viewer`.
    HeightFogState Resolve(const engine::Vector3& viewer) const;

private:
    friend class HeightFogOverride;
    void Bind(HeightFogOverride& volume);
    std::vector<engine::Handle<HeightFogOverride>> m_volumes;  // in binding order
};

}  // namespace platform
