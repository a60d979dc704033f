#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {
class Light;
}

namespace platform {

class HeightFog;

// A box that overrides the global height fog's intensities near it: fully inside the box, blending out over
// blendDistance around it. Where volumes overlap, the higher priority wins.
class HeightFogOverride final : public engine::Behaviour {
public:
    // Authored.
    engine::Vector3 size{10.0f, 10.0f, 10.0f};  // metres, along the object's axes, centred on it (scaled)
    float blendDistance = 5.0f;                 // metres outside the box; 0: the box only
    int priority = 0;
    float fogIntensity = 0.5f;        // 0..1
    float skyboxFogIntensity = 0.5f;  // 0..1

    static void Fields(engine::FieldTable<HeightFogOverride>& table);

    // Makes the volume part of `global`'s fog; `sunLight` becomes the global fog's sun when it has none.
    // A null `global` is logged and ignored.
    void Setup(HeightFog* global, engine::Light* sunLight);
    bool IsBound() const { return static_cast<bool>(m_global); }

    // 1 inside the box, falling linearly to 0 at blendDistance from it.
    float Weight(const engine::Vector3& point) const;

private:
    engine::Handle<HeightFog> m_global;
};

}  // namespace platform
