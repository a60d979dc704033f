/*
 * Assembles a ready-to-draw object from a shape: the mesh comes first because the object takes its
 * name, then the filter and the renderer are added.
 */
#include "engine/render/CreatePrimitive.h"

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

GameObject* CreatePrimitive(PrimitiveType type, const Color& color) {
    std::shared_ptr<Mesh> mesh = PrimitiveMesh::Create(type);
    GameObject* object = GameObject::Create(mesh->name());
    object->AddComponent<MeshFilter>()->SetMesh(mesh);
    // Each call makes its own material, so recolouring one object's material leaves other
    // primitives unchanged.
    auto material = std::make_shared<Material>(Shader::Find("Standard"));
    material->SetName("Default-Material");
    material->SetColor(color);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return object;
}

}  // namespace engine
