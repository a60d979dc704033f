/*
 * Lists a decal component with the manager while it is enabled, and makes a record of its present
 * state on request.
 */
#include "platform/decals/Decal.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "platform/decals/DecalManager.h"

namespace platform {

namespace {

// NaN is tested first, since it fails every comparison a clamp could make.
float Unit(float value) {
    return std::isnan(value) ? 0.0f : engine::Mathf::Clamp01(value);
}

}  // namespace

void Decal::Fields(engine::FieldTable<Decal>& table) {
    table.Add("size", &Decal::size);
    table.Add("material", &Decal::material);
}

void Decal::SetFade(float fade) {
    m_fade = Unit(fade);
}

void Decal::SetSeed(float seed) {
    m_seed = Unit(seed);
}

// The pose is read at the call, so a moving object needs no update. A size of 2 under a world
// scale of 3 gives 6.
DecalRecord Decal::record() const {
    const engine::Transform& t = transform();
    return DecalRecord{t.position(), t.rotation(), engine::Vector3::Scale(size, t.lossyScale()),
                       material,     m_fade,       m_seed};
}

void Decal::OnEnable() {
    DecalManager::Get().Add(*this);
}

void Decal::OnDisable() {
    DecalManager::Get().Remove(*this);
}

}  // namespace platform
