/*
 * Takes its bounds from the particle system on the same object, looked up at each call, with a
 * point as the fallback.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    return system ? system->ParticleBounds() : Bounds(transform().position(), Vector3::Zero());
}

}  // namespace engine
