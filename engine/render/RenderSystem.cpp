/*
 * Does the per-frame render work: particles advance, renderers are tested against the cameras,
 * then camera callbacks and image effects run. Renderers, particle systems and lights enter the
 * lists through Add and leave through Remove; Render drops handles whose object is gone.
 * UpdateVisibility has UpdateView record the cameras' planes and masks first, and TestCameras
 * reads that record. Answers are cached in the renderers, so a still object under still cameras
 * costs a comparison instead of a frustum test.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraHooks.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Game code runs inside these calls; what it throws is logged and goes no further.
template <class F>
void CallSafely(const char* callback, const Component& component, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("{} on '{}' threw: {}", callback, component.gameObject().name(), e.what());
    } catch (...) {
        Log::Error("{} on '{}' threw an unknown exception", callback, component.gameObject().name());
    }
}

// The list is taken before the callbacks run, in component order, so a callback that adds a
// component does not disturb the loop over it.
template <class Interface>
std::vector<Interface*> EnabledOnObject(const GameObject& object) {
    std::vector<Interface*> found;
    for (int i = 0; i < object.componentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (auto* handler = dynamic_cast<Interface*>(&component); handler && component.isActiveAndEnabled()) {
            found.push_back(handler);
        }
    }
    return found;
}

// Handles to destroyed objects are left for Render to drop.
template <class T>
void Erase(std::vector<Handle<T>>& list, T& item) {
    const Handle<T> gone(&item);
    std::erase_if(list, [&](const Handle<T>& h) { return h == gone; });
}

}  // namespace

RenderSystem& RenderSystem::Get() {
    static RenderSystem system;
    return system;
}

RenderSystem::RenderSystem() {
    Runtime& runtime = Runtime::Get();
    runtime.AddSystemHook(Phase::Render, 0, [this] { Render(); });
    runtime.WorldReset().Subscribe([this] {
        m_renderers.clear();
        m_particleSystems.clear();
        m_lights.clear();
    });
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Add(Renderer& renderer) {
    m_renderers.emplace_back(&renderer);
}
void RenderSystem::Remove(Renderer& renderer) {
    Erase(m_renderers, renderer);
}
void RenderSystem::Add(ParticleSystem& system) {
    m_particleSystems.emplace_back(&system);
}
void RenderSystem::Remove(ParticleSystem& system) {
    Erase(m_particleSystems, system);
}
void RenderSystem::Add(Light& light) {
    m_lights.emplace_back(&light);
}
void RenderSystem::Remove(Light& light) {
    Erase(m_lights, light);
}

void RenderSystem::Render() {
    Graphics::BeginFrame();
    AdvanceParticles();
    std::erase_if(m_lights, [](const Handle<Light>& h) { return !h; });
    std::vector<Camera*> cameras;
    Camera::GetAllCameras(cameras);
    // Stable, so cameras of equal depth keep the order GetAllCameras gave them: depths 1, 0, 1 run
    // as second, first, third.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Done for all cameras before the first callback and after the particles advanced, so
    // OnPreRender handlers read this frame's isVisible.
    UpdateVisibility(cameras);
    for (Camera* camera : cameras)
        RenderCamera(*camera);
}

void RenderSystem::AdvanceParticles() {
    std::erase_if(m_particleSystems, [](const Handle<ParticleSystem>& h) { return !h; });
    for (const Handle<ParticleSystem>& handle : m_particleSystems) {
        ParticleSystem& system = *handle.Get();
        const float delta = system.main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        // A negative speed stops the system instead of running it backwards: 0.02 s at speed 2
        // gives 0.04, at speed -1 gives 0.
        system.Advance(delta * std::max(system.main.simulationSpeed, 0.0f));
    }
}

void RenderSystem::UpdateView(const std::vector<Camera*>& cameras) {
    std::vector<std::array<Plane, 6>> frusta;
    std::vector<int> masks;
    for (const Camera* camera : cameras) {
        frusta.push_back(GeometryUtility::CalculateFrustumPlanes(*camera));
        masks.push_back(camera->cullingMask);
    }
    // m_frusta has one entry per mask, so equal mask lists mean equal lengths and memcmp stays
    // inside both arrays. The empty test keeps null pointers out of memcmp.
    const bool same = masks == m_cullingMasks &&
                      (frusta.empty() ||
                       std::memcmp(frusta.data(), m_frusta.data(), frusta.size() * sizeof(frusta[0])) == 0);
    if (same) return;
    m_frusta = std::move(frusta);
    m_cullingMasks = std::move(masks);
    // Makes every answer stored under the old number stale. Renderers start at 0 and this count at
    // 1, so a new renderer is always tested.
    ++m_view;
}

bool RenderSystem::TestCameras(int layer, const Bounds& box) const {
    // Unsigned, so layer 31 reaches the top bit without signed overflow. Layer 5 gives 32, which a
    // mask of 33 includes and a mask of 31 does not.
    const auto layerBit = 1u << static_cast<unsigned>(layer);
    for (size_t i = 0; i < m_frusta.size(); ++i) {
        const bool layerDrawn = (static_cast<unsigned>(m_cullingMasks[i]) & layerBit) != 0;
        if (layerDrawn && GeometryUtility::TestPlanesAABB(m_frusta[i], box)) return true;
    }
    return false;
}

void RenderSystem::UpdateVisibility(const std::vector<Camera*>& cameras) {
    UpdateView(cameras);
    const std::uint64_t layerChanges = GameObject::LayerChangeCount();
    // Destroyed renderers are dropped on the way, each handle resolved once.
    std::size_t kept = 0;
    for (std::size_t at = 0; at < m_renderers.size(); ++at) {
        Renderer* found = m_renderers[at].Get();
        if (found == nullptr) continue;
        // Closes the gaps in place and keeps enable order: [A, gone, C] becomes [A, C, C], and the
        // resize to 2 cuts the tail.
        m_renderers[kept++] = m_renderers[at];
        Renderer& renderer = *found;
        // Cleared before the early exit below, so a renderer forced off does not keep last frame's
        // answer.
        renderer.m_visible = false;
        // Listed means enabled on an active object: OnEnable puts a renderer here, OnDisable takes it out.
        assert(renderer.isActiveAndEnabled());
        if (renderer.forceRenderingOff) continue;
        // One count covers all objects, so a layer change anywhere makes the listed renderers read
        // their layer once more.
        if (renderer.m_layerReadAt != layerChanges) {
            renderer.m_layer = renderer.gameObject().layer();
            renderer.m_layerReadAt = layerChanges;
        }
        const Bounds box = renderer.bounds();
        if (renderer.m_testedView != m_view || renderer.m_testedLayer != renderer.m_layer ||
            std::memcmp(&renderer.m_testedBox, &box, sizeof box) != 0) {
            renderer.m_testedView = m_view;
            renderer.m_testedLayer = renderer.m_layer;
            renderer.m_testedBox = box;
            renderer.m_testedVisible = TestCameras(renderer.m_layer, box);
        }
        renderer.m_visible = renderer.m_testedVisible;
    }
    m_renderers.resize(kept);
}

void RenderSystem::RenderCamera(Camera& camera) {
    // The callbacks are game code and may destroy the camera; the handle notices, and the
    // remaining steps are skipped.
    const Handle<Camera> alive(&camera);
    for (ICameraRenderHandler* handler : EnabledOnObject<ICameraRenderHandler>(camera.gameObject())) {
        CallSafely("OnPreRender", camera, [&] { handler->OnPreRender(); });
    }
    Camera::onPreRender().Raise(camera);
    if (!alive) return;
    // Gathered anew, since OnPreRender may have enabled or disabled components.
    for (ICameraRenderHandler* handler : EnabledOnObject<ICameraRenderHandler>(camera.gameObject())) {
        CallSafely("OnPostRender", camera, [&] { handler->OnPostRender(); });
    }
    Camera::onPostRender().Raise(camera);
    if (alive) RunImageEffects(camera);
}

void RenderSystem::RunImageEffects(Camera& camera) {
    const std::vector<IImageEffect*> effects = EnabledOnObject<IImageEffect>(camera.gameObject());
    if (effects.empty()) return;
    const int width = std::max(1, camera.pixelWidth());
    const int height = std::max(1, camera.pixelHeight());
    std::shared_ptr<RenderTexture> source = RenderTexture::GetTemporary(width, height, 24);
    for (size_t i = 0; i < effects.size(); ++i) {
        // Taken before the source goes back to the pool, so an effect is not given one temporary
        // to both read and write. From an empty pool, three effects use two textures: A to B, B to
        // A, A to the camera's target.
        std::shared_ptr<RenderTexture> next =
            i + 1 < effects.size() ? RenderTexture::GetTemporary(width, height, 24) : nullptr;
        RenderTexture* destination = next ? next.get() : camera.targetTexture.get();
        CallSafely("OnRenderImage", camera, [&] { effects[i]->OnRenderImage(*source, destination); });
        // Reached even when the effect threw, because CallSafely swallows the exception, so the
        // temporary is not left in use.
        RenderTexture::ReleaseTemporary(source.get());
        source = std::move(next);
    }
}

}  // namespace engine
