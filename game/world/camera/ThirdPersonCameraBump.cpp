/*
 * Looks for a roof over the followed character and, when it finds one, replaces the camera's
 * Config with the override paired with it. Start turns the authored pairs into a map, which
 * CameraBump reads before writing the camera's ConfigOverride. checkTime spaces the probes and
 * releaseTime delays the return to the normal view.
 */
#include "game/world/camera/ThirdPersonCameraBump.h"

#include <span>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/characters/CharacterControl.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Provider.h"
#include "game/world/camera/ICameraLevel.h"
#include "game/world/camera/ThirdPersonCamera.h"

namespace game {

void ThirdPersonCameraBump::Fields(engine::FieldTable<ThirdPersonCameraBump>& t) {
    t.Add("ConfigOverrides", &ThirdPersonCameraBump::ConfigOverrides);
    t.Add("RayDistance", &ThirdPersonCameraBump::RayDistance).Min(0.0);
    t.Add("CheckRate", &ThirdPersonCameraBump::CheckRate).Min(0.0);
    t.Add("ReleaseDelay", &ThirdPersonCameraBump::ReleaseDelay).Min(0.0);
    t.Add("position", &ThirdPersonCameraBump::position);
}

void ThirdPersonCameraBump::Start() {
    m_probeMask = engine::LayerMask::GetMask("Props");
    m_overrides.clear();
    for (const CameraConfigOverride& entry : ConfigOverrides) {
        if (!entry.Initial || !entry.Override) {
            engine::Log::Error(
                "ThirdPersonCameraBump '{}': an entry of ConfigOverrides lacks its {}; skipping it",
                gameObject().name(), entry.Initial ? "Override" : "Initial");
            continue;
        }
        // Keyed by the raw pointer, so a lookup matches the same configuration object, not an
        // equal one. emplace leaves an existing key untouched.
        if (!m_overrides.emplace(entry.Initial.get(), entry.Override).second)
            engine::Log::Error(
                "ThirdPersonCameraBump '{}': ConfigOverrides repeats the Initial '{}'; keeping the "
                "first entry",
                gameObject().name(), entry.Initial->DisplayName);
    }
}

void ThirdPersonCameraBump::CameraBump(bool force) {
    ThirdPersonCamera* camera = ThirdPersonCamera::Instance();
    const ICameraLevel* level = Provider<ICameraLevel>::Get();
    if (camera == nullptr || level == nullptr || !level->HasCurrentArea()) return;
    const ILevelStatus* status = Provider<ILevelStatus>::Get();
    const CharacterControl* target = camera->CamTarget.Get();
    // Checked before the rate limit, so the override goes at once.
    if (target == nullptr || (status != nullptr && (status->IsWorldMap() || status->IsInMenu()))) {
        camera->ConfigOverride = nullptr;
        return;
    }
    const float now = engine::Time::time();
    if (!force && now < checkTime) return;
    checkTime = now + CheckRate;

    const engine::Vector3 feet = target->transform().position();
    // Starts RayDistance above the feet and ends at them: with 10 and feet at height 0, it runs
    // from 10 down to 0.
    const engine::Ray probe(feet + engine::Vector3::Up() * RayDistance, engine::Vector3::Down());
    const int count = engine::Physics::RaycastNonAlloc(probe, std::span(m_hits), RayDistance, m_probeMask,
                                                       engine::QueryTriggerInteraction::Ignore);
    if (count > 0) {
        const float head = target->HeadPosition().y;
        bool roofed = false;
        for (int i = 0; i < count && !roofed; ++i)
            roofed = m_hits[static_cast<std::size_t>(i)].point.y > head;
        // Hits at or below head height are no roof, yet they leave the override and a running
        // release as they are.
        if (!roofed) return;
        // A roof cancels a running release.
        releaseTime = 0.0f;
        const auto entry = m_overrides.find(camera->Config.get());
        if (entry == m_overrides.end()) return;
        const std::shared_ptr<CameraConfig>& current = camera->CurrentConfig();
        // A manual pitch set for the old view would distort one with a different base pitch.
        if (current && entry->second->Rotation.x != current->Rotation.x) camera->ResetManualLookX();
        camera->ConfigOverride = entry->second;
        return;
    }
    // Zero means that no release is running. A first clear probe at 20 s with a delay of 1 s lets
    // the first clear probe from 21 s on drop the override.
    if (releaseTime == 0.0f) {
        releaseTime = now + ReleaseDelay;
        return;
    }
    if (now >= releaseTime) camera->ConfigOverride = nullptr;
}

}  // namespace game
