/*
 * Maps trigger contacts to writes of the camera singleton's ConfigOverride, filtered by the hit
 * box on the touching collider. That field is one slot and the last write wins: with two
 * overlapping volumes, leaving one clears it until the other's next stay step sets it again.
 */
#include "game/world/camera/CameraTrigger.h"

#include "engine/physics/Collider.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterHitBox.h"
#include "game/world/camera/ThirdPersonCamera.h"

namespace game {

namespace {

bool IsPlayerTorso(const engine::Collider& other) {
    const CharacterHitBox* box = other.GetComponent<CharacterHitBox>();
    const CharacterControl* character = box != nullptr ? box->Character.Get() : nullptr;
    // A non-null character implies a non-null box, so this test must come first.
    return character != nullptr && box->HitPart == HitPart::Torso && character->IsPlayer();
}

}  // namespace

void CameraTrigger::Fields(engine::FieldTable<CameraTrigger>& t) {
    t.Add("CameraConfig", &CameraTrigger::CameraConfig);
}

void CameraTrigger::OnPlayerInside(engine::Collider& other) {
    ThirdPersonCamera* camera = ThirdPersonCamera::Instance();
    if (camera != nullptr && IsPlayerTorso(other)) camera->ConfigOverride = CameraConfig;
}

void CameraTrigger::OnTriggerExit(engine::Collider& other) {
    ThirdPersonCamera* camera = ThirdPersonCamera::Instance();
    if (camera != nullptr && IsPlayerTorso(other)) camera->ConfigOverride = nullptr;
}

}  // namespace game
