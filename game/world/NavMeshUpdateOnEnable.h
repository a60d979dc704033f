#pragma once

#include "engine/core/Behaviour.h"
#include "engine/navigation/NavMeshData.h"

namespace game {

// Keeps a prebuilt navigation-mesh data set in the world while this component is enabled on an active
// object.
class NavMeshUpdateOnEnable final : public engine::Behaviour {
public:
    engine::NavMeshData m_NavMeshData;  // set by code (a bake); an empty set adds nothing

    void OnEnable() override;
    void OnDisable() override;
    // The data set as added; invalid while it is not in the world.
    engine::NavMeshDataInstance instance() const { return m_Instance; }

private:
    engine::NavMeshDataInstance m_Instance;
};

}  // namespace game
