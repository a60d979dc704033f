#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/characters/ICharacterCamera.h"

namespace game {

class CharacterControl;

// A plain orbit camera behind the player, for levels without the game's third-person camera (the test
// level): it sits on the main camera's object, turns its yaw with the player's look rotation, and offers
// ICharacterCamera. Characters turn toward their move direction under it.
class PlayerCameraRig final : public engine::Behaviour, public ICharacterCamera {
public:
    float distance = 5.0f;  // m behind the player
    float height = 2.5f;    // m above the player's feet
    float pitch = 20.0f;    // degrees down

    static void Fields(engine::FieldTable<PlayerCameraRig>& t);

    void Awake() override;
    void LateUpdate() override;

    engine::Vector3 TransformDirection(float forward, float right, float scale) const override;
    engine::Vector3 PlanarForward() const override;
    void ResetManualLookY() override;
    bool IsVisible(const engine::Bounds& bounds) const override;
    bool NoAutoForward() const override { return true; }
    bool RotateCharacterToMoveVector() const override { return true; }
    float SmoothNoTarget() const override { return 1.0f; }
    float SmoothRelaxed() const override { return 1.0f; }
    float SmoothManualAim() const override { return 0.1f; }
    float CameraShakeScale() const override { return 1.0f; }

    float yaw() const { return m_yaw; }

private:
    CharacterControl* Player();

    engine::Handle<CharacterControl> m_player;
    float m_yaw = 0.0f;      // degrees about the world up
    float m_baseYaw = 0.0f;  // the yaw the player's look rotation turns from
};

}  // namespace game
