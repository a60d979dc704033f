#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"

namespace engine {

class Camera;
class ParticleSystem;
class Renderer;

// The Render phase's work, every frame and headless too: particle systems advance; every enabled renderer's
// isVisible is worked out against every enabled camera (frustum and culling mask); then each camera, by
// ascending depth, runs its OnPreRender handlers and Camera::onPreRender, its OnPostRender handlers and
// Camera::onPostRender, and last its image effects. Made on first use; it joins the Render phase itself.
class RenderSystem {
public:
    static RenderSystem& Get();

    void Render();

    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

private:
    friend class Camera;
    friend class ParticleSystem;
    friend class Renderer;
    RenderSystem();
    ~RenderSystem();

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);

    void AdvanceParticles();
    void UpdateVisibility(const std::vector<Camera*>& cameras);
    void RenderCamera(Camera& camera);
    void RunImageEffects(Camera& camera);

    std::vector<Handle<Renderer>> m_renderers;              // enabled, in enable order
    std::vector<Handle<ParticleSystem>> m_particleSystems;  // on active objects, in enable order
};

}  // namespace engine
