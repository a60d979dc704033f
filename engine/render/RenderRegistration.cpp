/*
 * Fills the two registries that turn data into render objects: components go into
 * ComponentRegistry under a text name, assets into Resources by their class alone. A new render
 * component or loadable asset needs its line here.
 */
#include "engine/render/RenderRegistration.h"

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"

namespace engine {

void RegisterRenderTypes() {
    ComponentRegistry& registry = ComponentRegistry::Get();
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<MeshFilter>("MeshFilter");
    // Renderer is registered beside the classes derived from it because it can stand on an object
    // by itself, drawn as its localBounds box.
    registry.Register<Renderer>("Renderer");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<ParticleSystemRenderer>("ParticleSystemRenderer");
    registry.Register<TextMesh>("TextMesh");
    Resources::Register<Material>();
    Resources::Register<Mesh>();
    Resources::Register<Texture2D>();
}

}  // namespace engine
