#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// Draws something with materials. This class itself is the renderer of anything without a kind of its own
// (its shape is `localBounds`); MeshRenderer, SkinnedMeshRenderer and ParticleSystemRenderer derive from it.
// Shared materials are never changed through the renderer: material() gives it a copy of its own.
class Renderer : public Behaviour {
public:
    bool forceRenderingOff = false;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    // The shape in the object's local space, metres; the base class draws this box.
    Bounds localBounds;

    // The world axis-aligned box around the shape as placed now.
    virtual Bounds bounds() const;
    // Whether any enabled camera saw it in the last Render phase (frustum and culling mask); false while
    // disabled, inactive or forced off.
    bool isVisible() const { return m_visible; }

    // The first material, or nullptr.
    std::shared_ptr<const Material> sharedMaterial() const;
    // Replaces the first material (or becomes the only one).
    void SetSharedMaterial(std::shared_ptr<const Material> material);
    const std::vector<std::shared_ptr<const Material>>& sharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials);
    // This renderer's own copy of its first material, made on first use ("<name> (Instance)") and put in
    // the first slot; changing it changes no other renderer. nullptr when the renderer has no material.
    Material* material();
    // Own copies of every material, as material() does for the first.
    std::vector<Material*> materials();

    // Overrides on top of every material of this renderer (a copy is kept); an empty block removes them.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // `block` gets a copy of the overrides (cleared when there are none).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    bool HasPropertyBlock() const { return !m_propertyBlock.isEmpty(); }

    void OnEnable() override;
    void OnDisable() override;

    template <class T>
    static void BaseFields(FieldTable<T>& t) {
        t.Add("materials", &T::m_materials);
        t.Add("forceRenderingOff", &T::forceRenderingOff);
        t.Add("shadowCastingMode", &T::shadowCastingMode);
        t.Add("receiveShadows", &T::receiveShadows);
    }
    static void Fields(FieldTable<Renderer>& t) {
        BaseFields(t);
        t.Add("localBounds", &Renderer::localBounds);
    }

protected:
    // The axis-aligned box around `local` moved by `toWorld`.
    static Bounds TransformBounds(const Matrix4x4& toWorld, const Bounds& local);
    // TransformBounds of `local` by `placed`'s matrix, worked out again only when `placed` is another
    // transform, its changeVersion has moved or `local` differs in any bit from the last call's.
    const Bounds& PlacedBounds(const Transform& placed, const Bounds& local) const;

private:
    friend class RenderSystem;
    Material* OwnCopy(size_t index);

    std::vector<std::shared_ptr<const Material>> m_materials;
    std::vector<std::shared_ptr<Material>> m_instances;  // per slot: the copy made for it, if any
    MaterialPropertyBlock m_propertyBlock;
    bool m_visible = false;
    // The object's layer as RenderSystem last read it, and GameObject::LayerChangeCount() then: while that
    // count stands, no layer anywhere has changed.
    int m_layer = 0;
    std::uint64_t m_layerReadAt = ~std::uint64_t{0};
    // What PlacedBounds last worked out, and from what: the transform's instance id (0: nothing yet) and
    // changeVersion, and the local box.
    mutable int m_placedBy = 0;
    mutable std::uint64_t m_placedVersion = 0;
    mutable Bounds m_placedLocal;
    mutable Bounds m_placedWorld;
    // What RenderSystem last tested against the cameras: the view (its count of camera changes; 0: nothing
    // yet), the layer and the box, and the answer. The same three give the same answer.
    std::uint64_t m_testedView = 0;
    int m_testedLayer = 0;
    Bounds m_testedBox;
    bool m_testedVisible = false;
};

}  // namespace engine
