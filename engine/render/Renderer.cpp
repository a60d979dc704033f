#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Bounds Renderer::bounds() const {
    return TransformBounds(transform().localToWorldMatrix(), localBounds);
}

Bounds Renderer::TransformBounds(const Matrix4x4& toWorld, const Bounds& local) {
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    Bounds world(toWorld.MultiplyPoint3x4(lo), Vector3::Zero());
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 point{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        world.Encapsulate(toWorld.MultiplyPoint3x4(point));
    }
    return world;
}

std::shared_ptr<const Material> Renderer::sharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<const Material> material) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(material));
    } else {
        m_materials.front() = std::move(material);
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials) {
    m_materials = std::move(materials);
    m_instances.resize(m_materials.size());
}

Material* Renderer::OwnCopy(size_t index) {
    if (m_instances.size() < m_materials.size()) m_instances.resize(m_materials.size());
    const std::shared_ptr<const Material>& slot = m_materials[index];
    std::shared_ptr<Material>& instance = m_instances[index];
    if (!slot) return nullptr;
    if (instance == slot) return instance.get();
    instance = std::make_shared<Material>(*slot);
    instance->SetName(slot->name() + " (Instance)");
    m_materials[index] = instance;
    return instance.get();
}

Material* Renderer::material() {
    return m_materials.empty() ? nullptr : OwnCopy(0);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> own;
    for (size_t i = 0; i < m_materials.size(); ++i)
        own.push_back(OwnCopy(i));
    return own;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    m_propertyBlock = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    block = m_propertyBlock;
}

void Renderer::OnEnable() {
    RenderSystem::Get().Add(*this);
}

void Renderer::OnDisable() {
    m_visible = false;
    RenderSystem::Get().Remove(*this);
}

}  // namespace engine
