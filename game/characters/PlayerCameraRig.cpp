/*
 * Keeps a camera behind the player and answers direction and visibility queries for whoever asks
 * through ICharacterCamera. Each LateUpdate finds the player in team 0, adds the look rotation to
 * a base yaw and places the rig from the result. The direction queries read the yaw stored by that
 * step, so between updates they give the last heading computed.
 */
#include "game/characters/PlayerCameraRig.h"

#include <array>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/ITeamRosters.h"
#include "game/characters/TeamStatus.h"
#include "game/core/Provider.h"

namespace game {

void PlayerCameraRig::Fields(engine::FieldTable<PlayerCameraRig>& t) {
    t.Add("distance", &PlayerCameraRig::distance).Min(0.0);
    t.Add("height", &PlayerCameraRig::height);
    t.Add("pitch", &PlayerCameraRig::pitch).Range(-89.0, 89.0);
}

void PlayerCameraRig::Awake() {
    Provider<ICharacterCamera>::Set(*this);
    // Until a player is found, the direction queries use the heading the rig was placed with.
    m_yaw = transform().rotation().EulerAngles().y;
}

CharacterControl* PlayerCameraRig::Player() {
    // The handle saves searching the roster every frame; once it no longer resolves, the search
    // runs again and takes the base yaw from the new player.
    if (m_player) return m_player.Get();
    ITeamRosters* rosters = Provider<ITeamRosters>::Get();
    TeamStatus* roster = rosters != nullptr ? rosters->FindTeam(0) : nullptr;
    if (roster == nullptr) return nullptr;
    for (const engine::Handle<CharacterControl>& member : roster->Characters) {
        if (member && member->IsPlayer()) {
            m_player = member;
            m_baseYaw = m_yaw = member->transform().rotation().EulerAngles().y;
            break;
        }
    }
    return m_player.Get();
}

void PlayerCameraRig::LateUpdate() {
    CharacterControl* player = Player();
    if (player == nullptr) return;
    m_yaw = m_baseYaw + player->Fields.lookRotation.y;  // a drag to the right turns right
    const engine::Quaternion orbit = engine::Quaternion::Euler(pitch, m_yaw, 0.0f);
    const engine::Vector3 feet = player->transform().position();
    // Only the horizontal part of this offset is used, with height standing in for its y. At pitch
    // 20 and distance 5 the camera is about 4.7 m behind and still 2.5 m up.
    const engine::Vector3 back = orbit * engine::Vector3::Back() * distance;
    transform().SetPositionAndRotation(feet + engine::Vector3(back.x, height, back.z), orbit);
}

engine::Vector3 PlayerCameraRig::TransformDirection(float forward, float right, float scale) const {
    // Pitch is left out so that movement stays level however far the camera looks down.
    const engine::Quaternion yaw = engine::Quaternion::Euler(0.0f, m_yaw, 0.0f);
    return (yaw * engine::Vector3::Forward() * forward + yaw * engine::Vector3::Right() * right) * scale;
}

engine::Vector3 PlayerCameraRig::PlanarForward() const {
    return engine::Quaternion::Euler(0.0f, m_yaw, 0.0f) * engine::Vector3::Forward();
}

void PlayerCameraRig::ResetManualLookY() {
    if (CharacterControl* player = m_player.Get()) {
        // The base yaw and the look rotation must change together. With base 30, look 60 and a
        // body facing 90, the base becomes 90 and the look 0, so the view holds; clearing the look
        // alone would swing it back to 30.
        m_baseYaw = m_yaw = player->transform().rotation().EulerAngles().y;
        player->Fields.lookRotation.y = 0.0f;
    }
}

bool PlayerCameraRig::IsVisible(const engine::Bounds& bounds) const {
    const engine::Camera* camera = GetComponent<engine::Camera>();
    if (camera == nullptr) return false;
    const std::array<engine::Plane, 6> planes = engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    return engine::GeometryUtility::TestPlanesAABB(planes, bounds);
}

}  // namespace game
