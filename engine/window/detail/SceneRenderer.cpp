/*
 * Turns a camera's view of the gathered scene into GL draws. Gather collects a frame's renderers
 * and lights, then Draw binds and clears the camera's target, culls and sorts the renderers into
 * items, sets the uniforms they share and passes each item to DrawItem. Light indices tie the last
 * steps together: SetFrameUniforms reorders Draw's copy of the lights and fills the shader arrays
 * in that order, and DrawItem builds its light mask from the same order. The lists hold raw
 * pointers, so Gather must run again before drawing once scene objects may have been destroyed.
 */
#include "engine/window/detail/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/window/detail/SceneShaders.h"

namespace engine::detail {
namespace {

// The limit itself is opaque: queue 2500 writes depth, 2501 is blended.
constexpr int kLastOpaqueQueue = 2500;

// Matches by prefix, and the slash matters: "UI/Default" is unlit, while a name such as "UIGlow"
// is lit.
bool IsUnlit(const Shader& shader) {
    const std::string& name = shader.name();
    return name.starts_with("Unlit") || name.starts_with("UI/") || name.starts_with("Sprites/");
}

// Sets the scissor box along with the viewport because glClear ignores the viewport but obeys the
// scissor. Negative sizes become 0, as GL rejects them.
void SetViewport(const Rect& r) {
    const auto x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    const auto w = static_cast<GLsizei>(std::max(0L, std::lround(r.width)));
    const auto h = static_cast<GLsizei>(std::max(0L, std::lround(r.height)));
    gl.Viewport(x, y, w, h);
    gl.Scissor(x, y, w, h);
}

void Uniform(GLint location, const Color& c) {
    gl.Uniform4f(location, c.r, c.g, c.b, c.a);
}

// The largest radius in pixels on the screen of a sphere of `radius` metres at `center`: the long side of
// the ellipse it makes towards the edges of a perspective view; the view's height when the eye is inside.
float ScreenRadius(const Camera& camera, const Vector3& center, float radius) {
    const auto pixelsHigh = static_cast<float>(camera.pixelHeight());
    // orthographicSize is half the view's height: with 600 pixels and a size of 5, a radius of 1
    // gives 600 / 10 = 60 pixels, whatever the distance.
    if (camera.orthographic) return radius * pixelsHigh / (2.0f * camera.orthographicSize);
    const Vector3 offset = center - camera.transform().position();
    const float depth = Vector3::Dot(offset, camera.transform().forward());
    // Also catches centres behind the camera, and keeps the division below away from a depth of
    // zero.
    if (depth <= radius) return pixelsHigh;
    // Pixels covered by one unit at depth 1: 600 pixels and a 90 degree field of view give 600 /
    // (2 * 1) = 300.
    const float pixelsPerUnit = pixelsHigh / (2.0f * std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad));
    // Straight ahead the magnitude equals the depth, so a radius of 1 at depth 10 gives 300 / 10 =
    // 30 pixels. At the same depth but 45 degrees off the axis, the magnitude is 14.1 and the
    // result about 42.
    return pixelsPerUnit * radius * offset.Magnitude() / (depth * depth);
}

}  // namespace

void SceneLists::Gather() {
    const RenderSystem& system = RenderSystem::Get();
    renderers.clear();
    for (const Handle<Renderer>& handle : system.enabledRenderers())
        if (Renderer* r = handle.Get(); r != nullptr && r->isActiveAndEnabled() && !r->forceRenderingOff)
            renderers.push_back(r);
    lights.clear();
    // Lights without intensity are left out here so that they cannot take one of the kMaxLights
    // places from a light that shows.
    for (const Handle<Light>& handle : system.enabledLights())
        if (Light* l = handle.Get(); l != nullptr && l->isActiveAndEnabled() && l->intensity > 0.0f)
            lights.push_back(l);
}

// Uniform locations, looked up once because they stay fixed for a linked program. For an array,
// the bare name gives the location of its first element, from which Uniform4fv fills the rest.
struct SceneRenderer::Uniforms {
    GLint model, view, projection, normalMatrix, uvTransform, texture, color, lit;
    GLint trilight, ambientSky, ambientEquator, ambientGround;
    GLint directionalCount, lightCount, lightMask, lightPosition, lightColor, lightSpot;
    GLint fogMode, fogColor, fogParams;

    explicit Uniforms(const GlProgram& p)
        : model(p.Uniform("uModel")),
          view(p.Uniform("uView")),
          projection(p.Uniform("uProjection")),
          normalMatrix(p.Uniform("uNormalMatrix")),
          uvTransform(p.Uniform("uUvTransform")),
          texture(p.Uniform("uTexture")),
          color(p.Uniform("uColor")),
          lit(p.Uniform("uLit")),
          trilight(p.Uniform("uTrilight")),
          ambientSky(p.Uniform("uAmbientSky")),
          ambientEquator(p.Uniform("uAmbientEquator")),
          ambientGround(p.Uniform("uAmbientGround")),
          directionalCount(p.Uniform("uDirectionalCount")),
          lightCount(p.Uniform("uLightCount")),
          lightMask(p.Uniform("uLightMask")),
          lightPosition(p.Uniform("uLightPosition")),
          lightColor(p.Uniform("uLightColor")),
          lightSpot(p.Uniform("uLightSpot")),
          fogMode(p.Uniform("uFogMode")),
          fogColor(p.Uniform("uFogColor")),
          fogParams(p.Uniform("uFogParams")) {}
};

// One renderer's draw as this camera makes it.
struct SceneRenderer::Item {
    // The pointers are borrowed from the scene and used only while Draw runs.
    const Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    Matrix4x4 model;
    const Material* material = nullptr;  // nullptr: the missing-material colour
    int queue = Shader::DefaultRenderQueue;
    float distance = 0.0f;  // metres from the camera to the bounds' centre
};

std::unique_ptr<SceneRenderer> SceneRenderer::Create(GlResources& resources) {
    // These locations must agree with the ones GlResources::Mesh uploads to and with the constant
    // attributes DrawItem sets.
    auto program = GlProgram::Build("scene", kSceneVertexShader, kSceneFragmentShader,
                                    {{0, "aPosition"}, {1, "aNormal"}, {2, "aUv"}, {3, "aColor"}});
    if (!program) return nullptr;
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(resources, std::move(program)));
}

// m_uniforms reads *m_program, so m_program must stay declared before it in the class. The
// resources are held by reference and have to outlive the renderer.
SceneRenderer::SceneRenderer(GlResources& resources, std::unique_ptr<GlProgram> program)
    : m_resources(resources),
      m_program(std::move(program)),
      m_uniforms(std::make_unique<Uniforms>(*m_program)),
      m_box(PrimitiveMesh::Create(PrimitiveType::Cube)) {}

// Defined here, where Uniforms is a complete type, because the unique_ptr must be able to delete
// it.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(Camera& camera, const SceneLists& scene, const GlTarget& screen) {
    if (camera.targetTexture) {
        camera.targetTexture->Create();
        gl.BindFramebuffer(GL_FRAMEBUFFER, m_resources.Target(*camera.targetTexture).framebuffer);
    } else {
        gl.BindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
    }
    SetViewport(camera.pixelRect());
    // Enabled before Clear, so that a camera covering part of the target wipes only its own
    // rectangle.
    gl.Enable(GL_SCISSOR_TEST);
    Clear(camera);

    const auto planes = GeometryUtility::CalculateFrustumPlanes(camera);
    const Vector3 eye = camera.transform().position();
    const auto cullingMask = static_cast<unsigned>(camera.cullingMask);
    std::vector<Item> items;
    for (const Renderer* renderer : scene.renderers) {
        // Layer 5 gives the bit 32; the renderer is kept if the camera's mask has that bit.
        const auto layerBit = 1u << static_cast<unsigned>(renderer->gameObject().layer());
        if ((cullingMask & layerBit) == 0) continue;
        const Bounds bounds = renderer->bounds();
        if (!GeometryUtility::TestPlanesAABB(planes, bounds)) continue;
        Item item;
        item.renderer = renderer;
        item.model = renderer->transform().localToWorldMatrix();
        if (dynamic_cast<const MeshRenderer*>(renderer)) {
            const auto* filter = renderer->GetComponent<MeshFilter>();
            item.mesh = filter ? filter->sharedMesh.get() : nullptr;
        } else if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer)) {
            // An exact type test, so that other kinds derived from Renderer keep a null mesh and
            // are skipped below instead of appearing as boxes.
            item.mesh = skinned->sharedMesh.get();
        } else if (typeid(*renderer) == typeid(Renderer)) {
            item.mesh = m_box.get();
            // The right-hand matrix acts first: it stretches the cube to the local bounds' size
            // and moves it to their centre, and then the renderer's own transform places it in the
            // world.
            item.model = item.model * Matrix4x4::TRS(renderer->localBounds.center, Quaternion::Identity(),
                                                     renderer->localBounds.size());
        }
        if (item.mesh == nullptr) continue;
        // The world bounds' half diagonal serves as the radius, which encloses the whole box:
        // extents of (0.5, 0.5, 0.5) give about 0.87.
        item.mesh =
            &m_shapes.For(*item.mesh, ScreenRadius(camera, bounds.center, bounds.extents.Magnitude()));
        item.material = renderer->sharedMaterial().get();
        if (item.material) item.queue = item.material->renderQueue();
        item.distance = Vector3::Distance(eye, bounds.center);
        items.push_back(item);
    }
    // Items in queues 2000, 2450 and 3000 are drawn in that order. Within one queue, near opaque
    // items come first so that depth testing rejects what they hide, while blended ones run from
    // far to near because each mixes with what is already behind it. The stable sort keeps list
    // order for ties.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const bool aBlended = a.queue > kLastOpaqueQueue, bBlended = b.queue > kLastOpaqueQueue;
        if (aBlended != bBlended) return bBlended;
        if (a.queue != b.queue) return a.queue < b.queue;
        return aBlended ? a.distance > b.distance : a.distance < b.distance;
    });

    // Must precede the uniform calls, which write to the program in use.
    m_program->Use();
    // A copy, since SetFrameUniforms reorders it for this camera's position and the scene's lists
    // are shared between cameras.
    std::vector<Light*> lights = scene.lights;
    int lightCount = 0;
    SetFrameUniforms(camera, lights, lightCount);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75, where using the source alpha for both would give 0.5.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Item& item : items) {
        const bool blended = item.queue > kLastOpaqueQueue;
        // Blended items are tested against depth but do not write it, so they cannot hide other
        // blended items drawn after them.
        gl.DepthMask(blended ? GL_FALSE : GL_TRUE);
        if (blended)
            gl.Enable(GL_BLEND);
        else
            gl.Disable(GL_BLEND);
        DrawItem(item, lights, lightCount);
    }
    gl.BindVertexArray(0);
    // Depth writes are turned on again because a depth clear does nothing while they are off.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_SCISSOR_TEST);
}

// A skybox is shown as one flat colour, its "_Tint" if it has that property and its material
// colour if not; without a skybox material the camera's background is used.
void SceneRenderer::Clear(const Camera& camera) {
    Color background = camera.backgroundColor;
    const std::shared_ptr<Material>& sky = RenderSettings::Current().skybox;
    if (camera.clearFlags == CameraClearFlags::Skybox && sky)
        background = sky->HasProperty("_Tint") ? sky->GetColor("_Tint") : sky->color();
    gl.ClearColor(background.r, background.g, background.b, 1.0f);
    gl.ClearDepth(1.0);
    // glClear obeys the depth mask, so writing must be on before depth is cleared.
    gl.DepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            gl.Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

// The lights kept are the directional ones first, then the nearest to the camera.
void SceneRenderer::SetFrameUniforms(const Camera& camera, std::vector<Light*>& lights, int& lightCount) {
    const Uniforms& u = *m_uniforms;
    const CameraView view = camera.View();
    gl.UniformMatrix4fv(u.view, 1, GL_FALSE, view.WorldToCameraMatrix().m);
    gl.UniformMatrix4fv(u.projection, 1, GL_FALSE, view.ProjectionMatrix().m);
    // The sampler reads texture unit 0, the one DrawItem makes active.
    gl.Uniform1i(u.texture, 0);

    const RenderSettings& settings = RenderSettings::Current();
    const float ambient = settings.ambientIntensity;
    const Color sky = settings.ambientSkyColor * ambient, equator = settings.ambientEquatorColor * ambient,
                ground = settings.ambientGroundColor * ambient;
    gl.Uniform1i(u.trilight, settings.ambientMode == AmbientMode::Flat ? 0 : 1);
    const float ambientColors[3][3] = {
        {sky.r, sky.g, sky.b}, {equator.r, equator.g, equator.b}, {ground.r, ground.g, ground.b}};
    gl.Uniform3fv(u.ambientSky, 1, ambientColors[0]);
    gl.Uniform3fv(u.ambientEquator, 1, ambientColors[1]);
    gl.Uniform3fv(u.ambientGround, 1, ambientColors[2]);

    const Vector3 eye = camera.transform().position();
    // The shaders rely on this split: the vertex stage takes indices below directionalCount and
    // the fragment stage the rest.
    std::stable_sort(lights.begin(), lights.end(), [&](const Light* a, const Light* b) {
        const bool aSun = a->type == LightType::Directional, bSun = b->type == LightType::Directional;
        if (aSun != bSun) return aSun;
        return Vector3::SqrDistance(eye, a->transform().position()) <
               Vector3::SqrDistance(eye, b->transform().position());
    });
    // With ten lights, the last two in this order are ignored. The vector keeps its full length,
    // so later loops must stop at lightCount and not at its size.
    lightCount = std::min(static_cast<int>(lights.size()), kMaxLights);
    // Zeroed because all kMaxLights elements are uploaded, including the unused ones.
    float position[kMaxLights][4] = {}, color[kMaxLights][4] = {}, spot[kMaxLights][4] = {};
    int directionalCount = 0;
    for (int i = 0; i < lightCount; ++i) {
        const Light& light = *lights[static_cast<size_t>(i)];
        const Vector3 forward = light.transform().forward();
        const Vector3 where = light.transform().position();
        const Color c = light.color * light.intensity;
        const float kind =
            light.type == LightType::Directional ? 0.0f : (light.type == LightType::Spot ? 2.0f : 1.0f);
        if (light.type == LightType::Directional) ++directionalCount;
        // A directional light has no useful position, so the shader gets the direction towards it,
        // which is the reverse of where it shines.
        const Vector3 p = light.type == LightType::Directional ? -forward : where;
        std::copy_n(std::array{p.x, p.y, p.z, kind}.begin(), 4, position[i]);
        std::copy_n(std::array{c.r, c.g, c.b, light.range}.begin(), 4, color[i]);
        // The shader compares cosines: a 60 degree spot angle gives cos(30) = 0.866. It is worked
        // out for every light but read only for spots.
        const float halfCone = std::cos(light.spotAngle * 0.5f * 3.14159265f / 180.0f);
        std::copy_n(std::array{forward.x, forward.y, forward.z, halfCone}.begin(), 4, spot[i]);
    }
    gl.Uniform1i(u.directionalCount, directionalCount);
    gl.Uniform1i(u.lightCount, lightCount);
    gl.Uniform4fv(u.lightPosition, kMaxLights, &position[0][0]);
    gl.Uniform4fv(u.lightColor, kMaxLights, &color[0][0]);
    gl.Uniform4fv(u.lightSpot, kMaxLights, &spot[0][0]);

    // Shifted by one so that 0 can mean no fog; the order of FogMode's values therefore has to
    // match the shader's numbers.
    const int fogMode = settings.fog ? static_cast<int>(settings.fogMode) + 1 : 0;
    gl.Uniform1i(u.fogMode, fogMode);
    const float fogColor[3] = {settings.fogColor.r, settings.fogColor.g, settings.fogColor.b};
    gl.Uniform3fv(u.fogColor, 1, fogColor);
    const float fogParams[3] = {settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance};
    gl.Uniform3fv(u.fogParams, 1, fogParams);
}

void SceneRenderer::DrawItem(const Item& item, const std::vector<Light*>& lights, int lightCount) {
    // Fetched first, as an upload here ends by unbinding the vertex array, and an item with no
    // triangles needs no further work.
    const GlMesh* mesh = m_resources.Mesh(*item.mesh);
    if (mesh == nullptr) return;
    const Uniforms& u = *m_uniforms;
    static const int colorId = Shader::PropertyToID("_Color");
    static const int mainTexId = Shader::PropertyToID("_MainTex");
    MaterialPropertyBlock block;
    item.renderer->GetPropertyBlock(block);
    const ShaderProperties& overrides = block.properties();

    Color color{1.0f, 0.0f, 1.0f, 1.0f};  // no material
    const Texture* texture = nullptr;
    Vector2 scale = Vector2::One(), offset = Vector2::Zero();
    // Lighting needs normals, so a mesh without them is drawn unlit under any material.
    bool lit = mesh->hasNormals;
    if (item.material) {
        color = item.material->HasProperty(colorId) ? item.material->color() : Color::White();
        texture = item.material->mainTexture();
        scale = item.material->mainTextureScale();
        offset = item.material->mainTextureOffset();
        lit = lit && !IsUnlit(item.material->shader());
    }
    // The renderer's property block wins over its material, and can also replace the
    // missing-material colour.
    if (overrides.HasVector(colorId)) color = overrides.GetColor(colorId);
    if (overrides.HasTexture(mainTexId)) texture = overrides.GetTexture(mainTexId);

    gl.UniformMatrix4fv(u.model, 1, GL_FALSE, item.model.m);
    // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2, 1, 1)
    // halves a normal's x while stretching the surface along it. The shader normalises the length.
    const Matrix4x4 normal = item.model.Inverse().Transpose();
    // Takes the upper 3x3 by columns, skipping every fourth element.
    const float normal3[9] = {normal.m[0], normal.m[1], normal.m[2], normal.m[4], normal.m[5],
                              normal.m[6], normal.m[8], normal.m[9], normal.m[10]};
    gl.UniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal3);
    gl.Uniform4f(u.uvTransform, scale.x, scale.y, offset.x, offset.y);
    Uniform(u.color, color);
    gl.Uniform1i(u.lit, lit ? 1 : 0);
    // Bit i stands for light i of the uploaded arrays: if only lights 0 and 2 reach this layer,
    // the mask is 1 + 4 = 5.
    int mask = 0;
    const auto layerBit = 1u << static_cast<unsigned>(item.renderer->gameObject().layer());
    for (int i = 0; i < lightCount; ++i)
        if ((static_cast<unsigned>(lights[static_cast<size_t>(i)]->cullingMask) & layerBit) != 0)
            mask |= 1 << i;
    gl.Uniform1i(u.lightMask, mask);

    gl.ActiveTexture(GL_TEXTURE0);
    // Bound here explicitly because Texture can return the white texture without binding it.
    gl.BindTexture(GL_TEXTURE_2D, m_resources.Texture(texture));
    // Front faces wind clockwise on screen; a mirroring transform turns them round.
    gl.FrontFace(item.model.Determinant() < 0.0f ? GL_CCW : GL_CW);
    gl.BindVertexArray(mesh->vertexArray);
    // A disabled array makes GL read the attribute's current constant, which belongs to the
    // context and not to the vertex array, so it is set for each draw that needs it. White leaves
    // the colour product unchanged, and the fixed uv samples a single point of the texture.
    if (!mesh->hasNormals) gl.VertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
    if (!mesh->hasUv) gl.VertexAttrib4f(2, 0.0f, 0.0f, 0.0f, 1.0f);
    if (!mesh->hasColors) gl.VertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    gl.DrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine::detail
