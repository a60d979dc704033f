#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the particles of the ParticleSystem on its object.
class ParticleSystemRenderer final : public Renderer {
public:
    // The box around the live particles; a point at the object's position when there are none.
    Bounds bounds() const override;

    static void Fields(FieldTable<ParticleSystemRenderer>& t) { BaseFields(t); }
};

}  // namespace engine
