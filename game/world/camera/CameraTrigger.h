#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/physics/CollisionListener.h"
#include "game/world/camera/CameraConfig.h"

namespace game {

// A trigger volume that forces its camera configuration while the player stands inside: entering and every
// contact step set the camera's override, leaving clears it. Only the player's torso hit box counts.
class CameraTrigger final : public engine::Behaviour, public engine::ITriggerListener {
public:
    std::shared_ptr<game::CameraConfig> CameraConfig;  // forced inside

    static void Fields(engine::FieldTable<CameraTrigger>& t);

    void OnTriggerEnter(engine::Collider& other) override { OnPlayerInside(other); }
    void OnTriggerStay(engine::Collider& other) override { OnPlayerInside(other); }
    void OnTriggerExit(engine::Collider& other) override;

private:
    void OnPlayerInside(engine::Collider& other);
};

}  // namespace game
