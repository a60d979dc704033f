#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/ICharacterCamera.h"
#include "game/core/ComponentSingleton.h"
#include "game/world/camera/CameraConfig.h"
#include "game/world/camera/CameraShake.h"
#include "game/world/camera/ThirdPersonCameraBump.h"
#include "platform/jitter/CameraJitter.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

// Drives the level's main camera late in every frame (the level controller calls UpdateCamera): follows the
// living player from behind with manual look, scope and crafting views, spectates the player's death, or
// orbits the winner once the round is over. The behaviour comes from a CameraConfig picked from the
// collection by the player's camera setting, replaced for a while by an override (trigger volumes, the roof
// probe) or by its manual-aim configuration. Offers ICharacterCamera. Angles in degrees, times in seconds.
class ThirdPersonCamera final : public ComponentSingleton<ThirdPersonCamera>, public ICharacterCamera {
public:
    // Authored.
    engine::Handle<game::CameraShake> CameraShake;
    engine::Handle<platform::CameraJitter> JitterMotion;  // found on the main camera when not authored
    float RoundOverFOV = 60.0f;                           // spectating and the winner orbit
    float FOV = 60.0f;
    float FOVTop = 60.0f;
    engine::Vector3 CamRoundOverPosition{0.0f, 2.0f,
                                         -8.0f};  // spectating offset, in the death-direction frame
    bool StrictMovement2D = false;
    float StrictMovement2DRange = 1.0f;
    bool LimitXZ = true;  // the followed heading's pitch and roll stay within 5 degrees
    bool RoundOverEffect = false;
    std::shared_ptr<CameraConfig> Config;
    std::shared_ptr<CameraConfig> ConfigOverride;
    engine::Handle<game::ThirdPersonCameraBump> ThirdPersonCameraBump;
    std::vector<std::shared_ptr<CameraConfig>> CameraConfigCollection;
    // The camera steps itself late in every frame: for scenes without a level controller (the test level).
    bool DriveInLateUpdate = false;

    // Run-time.
    engine::Handle<CharacterControl> CamTarget;
    engine::Vector3 camPositionVelocity;
    engine::Vector3 camRotationVelocity;
    float camFovVelocity = 0.0f;
    engine::Vector3 forwardDumpVelocity;
    engine::Vector3 camDefaultPositionDump;
    engine::Vector3 forwardDump;
    engine::Vector3 camDefaultPositionSmoothed;
    engine::Vector3 lastForwardRotation;
    engine::Vector3 ManualRotationReference;
    engine::Vector3 CamTargetPosition;
    engine::Vector3 CamTargetLook;
    float SpectateTime = 0.0f;
    float CameraJitterTime = 0.0f;
    std::shared_ptr<CameraConfig> lastCameraConfig;
    float positionSmooth = 0.0f;
    float rotationSmooth = 0.0f;
    bool IsCameraReset = false;
    bool LookResetPending = false;
    // Near-camera dithering of character shaders is allowed this frame.
    static inline bool Dithering = true;

    static constexpr float kSpectateSeconds = 2.0f;
    static constexpr float kOrbitDelay = 2.5f;       // s after the round's end
    static constexpr float kFovStepPerFrame = 5.0f;  // degrees
    static constexpr float kVignettePerSecond = 0.6f;

    static void Fields(engine::FieldTable<ThirdPersonCamera>& t);

    void Awake() override;
    void Start() override;
    // The shake's physics step, while the level plays, is generated and the followed character lives.
    void FixedUpdate() override;
    // UpdateCamera, when DriveInLateUpdate is set.
    void LateUpdate() override;

    // The late-frame step.
    void UpdateCamera();

    // ConfigOverride when set, else Config; the configuration's ManualAimConfig instead while the level
    // plays and the followed character holds a manual-aim weapon without sprinting. nullptr when none.
    const std::shared_ptr<CameraConfig>& CurrentConfig() const;
    void SetCurrentConfig(std::shared_ptr<CameraConfig> config) { ConfigOverride = std::move(config); }
    bool IsConfigOverride() const { return static_cast<bool>(ConfigOverride); }
    // Config = the collection's entry at the index clamped into the collection. Refused, with an error, for
    // an empty collection (false).
    bool ChangeConfig(int cameraConfig);
    // The next follow step snaps without smoothing; the shake stops.
    void ResetCamera();
    // Forgets the heading the camera keeps while it does not follow the character.
    void ResetForwardRotation() { lastForwardRotation = engine::Vector3::Zero(); }
    void ResetManualLookY() override;
    void ResetManualLookX();
    // The point's viewport position lies within 0..1 on both axes.
    bool IsOnScreen(const engine::Vector3& point) const;
    // The box meets the frustum of the last UpdateCamera.
    bool IsOnScreen(const engine::Bounds& bounds) const;
    // Moves the level's vignette amount toward `amount` by at most kVignettePerSecond per second.
    void SetVingettetAmmount(float amount);

    // ICharacterCamera.
    engine::Vector3 TransformDirection(float forward, float right, float scale) const override;
    engine::Vector3 PlanarForward() const override;
    bool IsVisible(const engine::Bounds& bounds) const override { return IsOnScreen(bounds); }
    bool NoAutoForward() const override { return ActiveConfig().NoAutoForward; }
    bool RotateCharacterToMoveVector() const override { return ActiveConfig().RotateCharacterToMoveVector; }
    float SmoothNoTarget() const override { return ActiveConfig().SmoothNoTarget; }
    float SmoothRelaxed() const override { return ActiveConfig().SmoothRelaxed; }
    float SmoothManualAim() const override { return ActiveConfig().SmoothManualAim; }
    float CameraShakeScale() const override { return ActiveConfig().CameraShakeScale; }

private:
    // The current configuration, or one with the defaults when there is none.
    const CameraConfig& ActiveConfig() const;
    void CameraMoveRotate(CharacterControl& target, const CameraConfig& config);
    void ApplyKeywords(const CameraConfig& config);
    void Spectate();
    void WinnerOrbit();
    // The followed heading before the manual look: kept level, or taken from the camera or the character.
    engine::Vector3 BaseRotation(CharacterControl& target, const CameraConfig& config, bool keepHeading);
    engine::Transform* CameraTransform() const;

    engine::Handle<engine::Camera> m_camera;
    std::array<engine::Plane, 6> m_planes{};
};

}  // namespace game
