#pragma once

#include <memory>
#include <string>

#include "game/core/CharacterProfile.h"
#include "game/core/LocalPlayerProfile.h"
#include "game/level/GameManager.h"
#include "game/world/AreaTemplate.h"
#include "game/world/ZoneTemplate.h"
#include "tests/game/level/LevelFixture.h"

namespace test {

// A level (its start-up error about the missing game manager cleared) with a game manager holding one new
// character, the world's zones (the survivor camp first, then
// the graveyard and a forest) and two areas, a city and a plain one.
class ZoneEntryFixture : public LevelFixture {
protected:
    static constexpr const char* kForestId = "8d116ece-1738-47d9-bd9c-172411e20b8f";

    ZoneEntryFixture() {
        manager = &world.Spawn<game::GameManager>("GameManager");
        manager->LocalPlayerProfile = game::LocalPlayerProfile::New();
        character = manager->LocalPlayerProfile->CharacterProfiles.front();
        level->GameManager = manager;
        camp = AddZone("Survivor camp", game::ZoneTemplate::SurvivorCamp);
        graveyard = AddZone("Graveyard", game::ZoneTemplate::Graveyard);
        forest = AddZone("Forest", kForestId);
        city = AddArea("Camp", game::AreaPriority::City);
        wilds = AddArea("Wilds", game::AreaPriority::None);
        world.log().Clear();
    }

    std::shared_ptr<game::ZoneTemplate> AddZone(const std::string& name, const std::string& id) {
        auto zone = std::make_shared<game::ZoneTemplate>();
        zone->Name = name;
        zone->Id = id;
        zone->Scene = name + "Scene";
        level->Zones.push_back(zone);
        return zone;
    }
    std::shared_ptr<game::AreaTemplate> AddArea(const std::string& name, game::AreaPriority priority) {
        auto area = std::make_shared<game::AreaTemplate>();
        area->Name = name;
        area->Priority = priority;
        level->Areas.push_back(area);
        return area;
    }
    // The menu's binding of the player and the world tables.
    void EnterMenu() {
        level->SetActivePlayer();
        level->InitPlayer();
        level->InitializeAreas();
        level->InitializeZones();
    }
    // A bound player standing in `zone` and `area`, in a round whose play has begun.
    RecordingCharacter& PlayIn(const std::shared_ptr<game::ZoneTemplate>& zone,
                               const std::shared_ptr<game::AreaTemplate>& area) {
        RecordingCharacter& player = AddCharacter("Player", 0, false);
        world.Step();
        EnterMenu();
        level->SetCurrentZone(zone);
        level->CurrentArea = area;
        level->levelState.StartTime = 5.0f;
        return player;
    }

    game::GameManager* manager = nullptr;
    std::shared_ptr<game::CharacterProfile> character;
    std::shared_ptr<game::ZoneTemplate> camp, graveyard, forest;
    std::shared_ptr<game::AreaTemplate> city, wilds;
};

}  // namespace test
