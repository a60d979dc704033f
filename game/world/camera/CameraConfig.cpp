/*
 * Binds every field of a camera configuration to the key it is authored under, so that the record
 * loader can fill the asset by name. Adding a field to the class has no effect on authored files
 * until it is bound here as well.
 */
#include "game/world/camera/CameraConfig.h"

#include "engine/assets/Resources.h"

namespace game {

void CameraConfig::Fields(engine::RecordFields<CameraConfig>& f) {
    // Each string is a key in the content files; renaming a member is free, but changing its
    // string cuts off existing data.
    f.Add("DisplayName", &CameraConfig::DisplayName);
    f.Add("IsTopDown", &CameraConfig::IsTopDown);
    f.Add("Follow", &CameraConfig::Follow);
    f.Add("NoAutoForward", &CameraConfig::NoAutoForward);
    f.Add("OffsetForward", &CameraConfig::OffsetForward);
    f.Add("RotateCharacterToMoveVector", &CameraConfig::RotateCharacterToMoveVector);
    f.Add("ForwardDumpSpeed", &CameraConfig::ForwardDumpSpeed);
    f.Add("RotationDumpSpeed", &CameraConfig::RotationDumpSpeed);
    f.Add("PositionDumpSpeed", &CameraConfig::PositionDumpSpeed);
    f.Add("DefaultPositionSmoothing", &CameraConfig::DefaultPositionSmoothing);
    f.Add("FOV", &CameraConfig::FOV);
    f.Add("WeaponOnly", &CameraConfig::WeaponOnly);
    // The key is spelled "Postion" like the member, and authored files have to use the same
    // spelling.
    f.Add("Postion", &CameraConfig::Postion);
    f.Add("Rotation", &CameraConfig::Rotation);
    f.Add("SmoothNoTarget", &CameraConfig::SmoothNoTarget);
    f.Add("SmoothRelaxed", &CameraConfig::SmoothRelaxed);
    f.Add("SmoothManualAim", &CameraConfig::SmoothManualAim);
    f.Add("ManualRotationAxis", &CameraConfig::ManualRotationAxis);
    f.Add("ManualRotationAxisUp", &CameraConfig::ManualRotationAxisUp);
    f.Add("UpRotationLimit", &CameraConfig::UpRotationLimit);
    f.Add("FollowHead", &CameraConfig::FollowHead);
    f.Add("FirstPerson", &CameraConfig::FirstPerson);
    f.Add("ManualAim", &CameraConfig::ManualAim);
    f.Add("Dithering", &CameraConfig::Dithering);
    f.Add("CameraShakeScale", &CameraConfig::CameraShakeScale);
    f.Add("Keywords", &CameraConfig::Keywords);
    // Refers to another asset of this same type through a shared pointer, so two configurations
    // naming each other would keep each other alive.
    f.Add("ManualAimConfig", &CameraConfig::ManualAimConfig);
}

}  // namespace game
