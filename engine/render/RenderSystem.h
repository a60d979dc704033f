#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"

namespace engine {

class Camera;
class Light;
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

    // The renderers and the lights enabled on active objects, in enable order; one destroyed since the
    // last Render may still be there as an empty handle.
    const std::vector<Handle<Renderer>>& enabledRenderers() const { return m_renderers; }
    const std::vector<Handle<Light>>& enabledLights() const { return m_lights; }

    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

private:
    friend class Camera;
    friend class Light;
    friend class ParticleSystem;
    friend class Renderer;
    RenderSystem();
    ~RenderSystem();

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(Light& light);
    void Remove(Light& light);

    void AdvanceParticles();
    void UpdateVisibility(const std::vector<Camera*>& cameras);
    // Takes the cameras' planes and culling masks for this frame; a new view when any differs from the last.
    void UpdateView(const std::vector<Camera*>& cameras);
    bool TestCameras(int layer, const Bounds& box) const;
    void RenderCamera(Camera& camera);
    void RunImageEffects(Camera& camera);

    std::vector<Handle<Renderer>> m_renderers;              // enabled, in enable order
    std::vector<Handle<ParticleSystem>> m_particleSystems;  // on active objects, in enable order
    std::vector<Handle<Light>> m_lights;                    // enabled, in enable order
    // The enabled cameras as the last Render saw them, by ascending depth, and how often that changed.
    std::vector<std::array<Plane, 6>> m_frusta;
    std::vector<int> m_cullingMasks;
    std::uint64_t m_view = 1;
};

}  // namespace engine
