/*
 * Gives a renderer its world box, its materials and its place in RenderSystem's list. The box is
 * cached against the transform's version and the local box, and material slots stay shared until
 * OwnCopy swaps in a private copy. OnEnable and OnDisable keep the list in step with the
 * renderer's state.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// Float equality: 0 equals -0, and NaN equals nothing, so a box holding NaN is worked out again on
// each call.
bool SameBits(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
}  // namespace

Bounds Renderer::bounds() const {
    return PlacedBounds(transform(), localBounds);
}

// The reference points at the one cached box, which a call with other input overwrites; bounds()
// returns a copy.
const Bounds& Renderer::PlacedBounds(const Transform& placed, const Bounds& local) const {
    const std::uint64_t version = placed.changeVersion();
    if (m_placedBy != placed.GetInstanceID() || m_placedVersion != version ||
        !SameBits(m_placedLocal.center, local.center) || !SameBits(m_placedLocal.extents, local.extents)) {
        m_placedBy = placed.GetInstanceID();
        m_placedVersion = version;
        m_placedLocal = local;
        m_placedWorld = TransformBounds(placed.localToWorldMatrix(), local);
    }
    return m_placedWorld;
}

Bounds Renderer::TransformBounds(const Matrix4x4& toWorld, const Bounds& local) {
    // The box around the eight moved corners: the centre moved, and on each world axis the half-sizes of the
    // local box laid along it, whichever way the matrix turns them.
    const float* m = toWorld.m;
    const Vector3 e{std::fabs(local.extents.x), std::fabs(local.extents.y), std::fabs(local.extents.z)};
    Bounds world;
    world.center = toWorld.MultiplyPoint3x4(local.center);
    // A quarter turn about z has m[4] = -1 and m[1] = 1, so half-sizes (1, 2, 3) become (2, 1, 3);
    // without fabs the x half-size would be -2.
    world.extents = {std::fabs(m[0]) * e.x + std::fabs(m[4]) * e.y + std::fabs(m[8]) * e.z,
                     std::fabs(m[1]) * e.x + std::fabs(m[5]) * e.y + std::fabs(m[9]) * e.z,
                     std::fabs(m[2]) * e.x + std::fabs(m[6]) * e.y + std::fabs(m[10]) * e.z};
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
    // The slot already holds this renderer's copy. Once SetSharedMaterial has put another material
    // there the two differ, and a fresh copy replaces the old one, so pointers from earlier
    // material() calls may no longer be valid.
    if (instance == slot) return instance.get();
    instance = std::make_shared<Material>(*slot);
    instance->SetName(slot->name() + " (Instance)");
    // Comes last because slot refers to this element, and its contents and name are read above.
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
    // RenderSystem no longer visits a removed renderer, so isVisible has to be cleared here.
    m_visible = false;
    RenderSystem::Get().Remove(*this);
}

}  // namespace engine
