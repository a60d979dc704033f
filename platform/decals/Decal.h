#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "platform/decals/DecalRecord.h"

namespace platform {

// A decal of the screen-space decal renderer on an object: drawn while enabled on an active object, at the
// object's pose, within the renderer's cap (DecalManager). The owner animates fade and seed.
class Decal final : public engine::Behaviour {
public:
    // Authored: the projection box (m, scaled by the object's scale) and the material it projects.
    engine::Vector3 size = engine::Vector3::One();
    std::shared_ptr<engine::Material> material;

    static void Fields(engine::FieldTable<Decal>& table);

    float fade() const { return m_fade; }
    // Clamped to [0, 1]; a value that is not a number reads as 0.
    void SetFade(float fade);
    float seed() const { return m_seed; }
    // Clamped to [0, 1]; a value that is not a number reads as 0.
    void SetSeed(float seed);

    DecalRecord record() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_fade = 1.0f;
    float m_seed = 0.0f;
};

}  // namespace platform
