#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/world/camera/CameraConfigOverride.h"

namespace game {

// The roof probe: while a prop of the "Props" layer hangs above the player's head, the camera's selected
// configuration gives way to its closer override, so that the camera does not end up inside the roof. The
// override ends ReleaseDelay after the first probe that finds nothing above.
class ThirdPersonCameraBump final : public engine::Behaviour {
public:
    static constexpr int kMaxHits = 25;

    std::vector<CameraConfigOverride> ConfigOverrides;  // no two share an Initial
    float RayDistance = 15.0f;                          // m: the probe starts this high above the player
    float CheckRate = 0.5f;                             // s between probes
    float ReleaseDelay = 1.0f;                          // s without a roof before the override ends
    engine::Vector3 position;
    float checkTime = 0.0f;    // game time of the next probe
    float releaseTime = 0.0f;  // game time at which the override may end; 0 while none is pending

    static void Fields(engine::FieldTable<ThirdPersonCameraBump>& t);

    // Builds the probe mask and the override map.
    void Start() override;
    // The probe; `force` runs it before the next check time (the camera toggle).
    void CameraBump(bool force);

private:
    int m_probeMask = 0;
    std::map<const CameraConfig*, std::shared_ptr<CameraConfig>> m_overrides;  // Initial -> Override
    std::array<engine::RaycastHit, kMaxHits> m_hits{};
};

}  // namespace game
