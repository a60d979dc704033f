#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"
#include "engine/math/Vector3.h"
#include "game/core/FloatRange.h"
#include "game/core/ShaderGloablKeyword.h"

namespace game {

// One way of following the player, an authored asset. Times are smoothing times in seconds, angles degrees,
// offsets metres.
class CameraConfig final : public engine::Asset {
public:
    std::string DisplayName;
    bool IsTopDown = false;
    bool Follow = false;  // offset and rotation turn with the smoothed forward; else fixed in the world
    bool NoAutoForward = false;  // the forward never follows the character
    bool OffsetForward = false;
    bool RotateCharacterToMoveVector = false;
    float ForwardDumpSpeed = 1.0f;
    float RotationDumpSpeed = 0.1f;
    float PositionDumpSpeed = 0.1f;
    float DefaultPositionSmoothing = 0.2f;  // of the offset when configurations change
    float FOV = 45.0f;
    bool WeaponOnly = false;
    engine::Vector3 Postion;   // offset from the followed point (in the forward frame when Follow)
    engine::Vector3 Rotation;  // tilt relative to the forward direction
    float SmoothNoTarget = 1.0f;
    float SmoothRelaxed = 1.0f;
    float SmoothManualAim = 1.0f;
    engine::Vector3 ManualRotationAxis;    // the manual look's yaw turns about it (zero: no turn)
    engine::Vector3 ManualRotationAxisUp;  // the manual look's pitch turns about it (zero: no turn)
    FloatRange UpRotationLimit;            // manual look pitch; a Max above 0 also clamps the camera pitch
    bool FollowHead = false;
    bool FirstPerson = false;
    bool ManualAim = false;
    bool Dithering = true;
    float CameraShakeScale = 1.0f;
    std::vector<ShaderGloablKeyword> Keywords;      // switched on entering the configuration
    std::shared_ptr<CameraConfig> ManualAimConfig;  // used instead while a manual-aim weapon is held

    static void Fields(engine::RecordFields<CameraConfig>& f);
};

}  // namespace game
