#pragma once

#include <memory>
#include <vector>

#include "engine/window/detail/GlProgram.h"
#include "engine/window/detail/GlResources.h"
#include "engine/window/detail/ShapeDetail.h"

namespace engine {
class Camera;
class Light;
class Mesh;
class Renderer;
}  // namespace engine

namespace engine::detail {

// What one frame's cameras draw from: the enabled renderers and lights on active objects.
struct SceneLists {
    std::vector<Renderer*> renderers;
    std::vector<Light*> lights;

    // Fills both lists from RenderSystem's, in enable order.
    void Gather();
};

// Draws a camera's view of the scene: its clear, then the renderers it sees (its culling mask and frustum)
// with their first material: opaque ones (render queue up to 2500) in queue order, nearest first, then the
// others blended, farthest first. Round built-in shapes small on the screen are drawn from coarser builds
// (ShapeDetail). Mesh renderers draw their filter's mesh, skinned ones their mesh unbent, plain renderers
// their local bounds as a box; particles are not drawn yet. Shaders named "Unlit...", "UI/..." or
// "Sprites/..." are not lit.
class SceneRenderer {
public:
    // nullptr (logged) when the program does not build.
    static std::unique_ptr<SceneRenderer> Create(GlResources& resources);
    ~SceneRenderer();

    // Into the camera's target texture if it has one, else into `screen` (the frame at the render size).
    void Draw(Camera& camera, const SceneLists& scene, const GlTarget& screen);

private:
    struct Uniforms;
    struct Item;
    SceneRenderer(GlResources& resources, std::unique_ptr<GlProgram> program);

    void Clear(const Camera& camera);
    void SetFrameUniforms(const Camera& camera, std::vector<Light*>& lights, int& lightCount);
    void DrawItem(const Item& item, const std::vector<Light*>& lights, int lightCount);

    GlResources& m_resources;
    std::unique_ptr<GlProgram> m_program;
    std::unique_ptr<Uniforms> m_uniforms;
    std::shared_ptr<Mesh> m_box;  // plain renderers' shape
    ShapeDetail m_shapes;
};

}  // namespace engine::detail
