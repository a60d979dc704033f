#pragma once

#include <string>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"
#include "game/core/ZoneIds.h"
#include "game/world/AreaDangerLevel.h"
#include "game/world/AreaPriority.h"

namespace game {

// A zone of the world: an authored asset identified by its own GUID text Id (stored in profiles). Authored
// files carry the class tag "ZoneTemplate" for the content check.
class ZoneTemplate final : public engine::Asset {
public:
    static constexpr const char* Graveyard = "6240d11a-2301-49a8-a1e0-e793e0fe5f2e";
    static constexpr const char* SurvivorCamp = ZoneIds::SurvivorCamp;

    std::string Name;
    std::string Id;
    // The content path of the zone that follows; authored, not read. A path rather than the loaded zone,
    // so that zones naming each other do not load each other in a loop.
    std::string NextZone;
    int MaxProgress = 0;
    bool InitialLock = true;
    bool StaticSpawn = true;   // the player starts on the start or death marker
    bool RandomSpawn = false;  // the player starts at a random place
    AreaPriority Priority = AreaPriority::None;
    AreaDangerLevel DangerLevel = AreaDangerLevel::Normal;
    bool IsHidden = false;  // the world-map marker is hidden
    std::string Scene;      // the name of the zone's level scene

    static void Fields(engine::RecordFields<ZoneTemplate>& f) {
        f.Add("Name", &ZoneTemplate::Name);
        f.Add("Id", &ZoneTemplate::Id);
        f.Add("NextZone", &ZoneTemplate::NextZone);
        f.Add("MaxProgress", &ZoneTemplate::MaxProgress);
        f.Add("InitialLock", &ZoneTemplate::InitialLock);
        f.Add("StaticSpawn", &ZoneTemplate::StaticSpawn);
        f.Add("RandomSpawn", &ZoneTemplate::RandomSpawn);
        f.Add("Priority", &ZoneTemplate::Priority);
        f.Add("DangerLevel", &ZoneTemplate::DangerLevel);
        f.Add("IsHidden", &ZoneTemplate::IsHidden);
        f.Add("Scene", &ZoneTemplate::Scene);
    }
};

}  // namespace game
