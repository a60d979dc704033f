/*
 * Tracks where the active character is and records it in the profile and the world state.
 * InitializeZones and InitializeAreas fill the lookup maps and choose a start; SetCurrentZone then
 * copies a change of zone into the profile. Leaving goes through ClearZone, which saves a city as
 * a place before the scene's objects are destroyed, while RestoreLocation uses up the visited
 * place when the area is not a city. Places store zones and areas as integer identities, and
 * ZoneMap and AreaMap lead from those back to the templates.
 */
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/math/Hash.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/CharacterTemplate.h"
#include "game/combat/CollisionManager.h"
#include "game/combat/DamageSystem.h"
#include "game/core/CharacterProfile.h"
#include "game/core/Guid.h"
#include "game/core/WorldMap.h"
#include "game/core/WorldState.h"
#include "game/level/GameManager.h"
#include "game/level/LevelController.h"
#include "game/world/LevelGenerator.h"
#include "platform/dungeon/DungeonGenerator.h"

namespace game {
namespace {

bool IsCity(const AreaTemplate* area) {
    return area != nullptr && area->Priority == AreaPriority::City;
}

// The saved place of a city zone: the first city place whose parent is the zone.
std::shared_ptr<game::Location> FindCityPlace(const WorldState& state, const ZoneTemplate& zone) {
    for (const std::shared_ptr<game::Location>& place : state.Locations) {
        // The type test matters because FillCorpsePlace gives a corpse that fell in a city the
        // same ParentId as the city's own place.
        if (place != nullptr && place->ParentId == zone.Id && place->LocationType == LocationType::City)
            return place;
    }
    return nullptr;
}

}  // namespace

// Derived from the zone's id, so editing an id in the data changes the identity and places saved
// under the old one no longer match in ZoneMap.
int LevelController::ZoneIdentity(const ZoneTemplate& zone) {
    return engine::Hash::TemplateIdentity(zone.Id);
}

// The path is preferred and the name is only the fallback, so two areas without a path that share
// a name get the same identity; InitializeAreas then keeps the first.
int LevelController::AreaIdentity(const AreaTemplate& area) {
    return area.path().empty() ? engine::Hash::Identity(area.Name) : engine::Hash::Identity(area.path());
}

// Null when there is no manager, no profile or no valid index, so callers must test the result.
std::shared_ptr<CharacterProfile> LevelController::ActiveCharacter() const {
    const game::GameManager* manager = GameManager.Get();
    const game::LocalPlayerProfile* profile = manager != nullptr ? manager->Profile() : nullptr;
    if (profile == nullptr) return nullptr;
    const int index = profile->ActiveCharacter;
    // The size is cast to int so that the comparison stays signed; the negative test has to come
    // before the index is turned into a size_t.
    if (index < 0 || index >= static_cast<int>(profile->CharacterProfiles.size())) return nullptr;
    return profile->CharacterProfiles[static_cast<std::size_t>(index)];
}

// Works in a fixed order: ids first, because the wanted zone is looked up by id, then the choice
// of zone, then ZoneMap. Both maps are filled only while empty, but the choice of zone is made
// again on each call.
void LevelController::InitializeZones() {
    if (ZoneIdMap.empty()) {
        for (const std::shared_ptr<ZoneTemplate>& zone : Zones) {
            if (zone == nullptr) continue;
            // emplace leaves an existing entry alone, so of two zones with one id the earlier in
            // Zones wins and the later is reachable through neither map.
            const auto [at, added] = ZoneIdMap.emplace(zone->Id, zone);
            if (!added)
                engine::Log::Error("LevelController: zones '{}' and '{}' share the id {}; '{}' is used",
                                   at->second->Name, zone->Name, zone->Id, at->second->Name);
        }
    }
    const std::shared_ptr<CharacterProfile> character = ActiveCharacter();
    if (character != nullptr && character->CurrentZone.empty()) character->CurrentZone = kDefaultZoneId;
    // Without an active character the default zone is still entered; there is just no profile to
    // write it to.
    const std::string wanted = character != nullptr ? character->CurrentZone : std::string(kDefaultZoneId);
    std::shared_ptr<ZoneTemplate> zone;
    if (const auto found = ZoneIdMap.find(wanted); found != ZoneIdMap.end()) {
        zone = found->second;
    } else if (!Zones.empty()) {
        zone = Zones.front();
        engine::Log::Warning("LevelController: no zone has the id {}; entering the first zone, '{}'", wanted,
                             zone != nullptr ? zone->Name : std::string("(none)"));
    } else {
        engine::Log::Error("LevelController: no Zones authored; the character is in no zone");
    }
    // This also writes the id back: a profile naming an unknown zone ends up holding the id of the
    // first zone in Zones.
    if (zone != nullptr) SetCurrentZone(zone);
    if (ZoneMap.empty()) {
        // Built from ZoneIdMap, not Zones, so nulls and repeated ids are already gone and a clash
        // here means that two different ids gave one identity.
        for (const auto& [id, byId] : ZoneIdMap) {
            const auto [at, added] = ZoneMap.emplace(ZoneIdentity(*byId), byId);
            if (!added)
                engine::Log::Error("LevelController: zones '{}' and '{}' have the same identity {}",
                                   at->second->Name, byId->Name, at->first);
        }
    }
}

void LevelController::InitializeAreas() {
    if (!AreaMap.empty()) return;
    for (const std::shared_ptr<AreaTemplate>& area : Areas) {
        if (area == nullptr) continue;
        const auto [at, added] = AreaMap.emplace(AreaIdentity(*area), area);
        if (!added)
            engine::Log::Error("LevelController: areas '{}' and '{}' have the same identity {}; '{}' is used",
                               at->second->Name, area->Name, at->first, at->second->Name);
    }
    // An area chosen earlier is kept; the default fills in only when there is none.
    if (CurrentArea == nullptr) CurrentArea = DefaultArea;
}

// A null zone clears the current zone but leaves the profile's CurrentZone as it was, so the
// character still has a zone to return to.
void LevelController::SetCurrentZone(std::shared_ptr<ZoneTemplate> zone) {
    m_currentZone = std::move(zone);
    if (m_currentZone == nullptr) return;
    if (const std::shared_ptr<CharacterProfile> character = ActiveCharacter())
        character->CurrentZone = m_currentZone->Id;
}

// An instance scene takes precedence over the zone's own, so CurrentInstanceScene must be emptied
// before the zone's scene counts again, as MoveToRespawnArea does.
std::string LevelController::CurrentScene() const {
    if (!CurrentInstanceScene.empty()) return CurrentInstanceScene;
    return m_currentZone != nullptr ? m_currentZone->Scene : std::string();
}

void LevelController::GenerateEncounter(const std::shared_ptr<AreaTemplate>& area, int seed) {
    // A new generator is made on each call, so the draw starts at the beginning of the seed's
    // sequence, whatever was drawn from Rnd before.
    Rnd = std::make_shared<engine::SeededRandom>(seed);
    ZoneEncounter = EncounterGenerator.GenerateRandom(area.get(), Rnd);
    m_encounterDrawn = true;
    // Area and seed are remembered together with the flag as the key of this draw. The area is
    // held as a bare pointer, which does not keep it alive.
    m_encounterArea = area.get();
    m_encounterSeed = seed;
    if (platform::DungeonGenerator* generator = Dungeon()) generator->flow = ZoneEncounter.DungeonFlow;
}

// Saving comes first because SaveLocation reads the player's position and the current area and
// zone, which must still describe the scene being left.
void LevelController::ClearZone() {
    SaveLocation();
    for (const engine::Handle<engine::GameObject>& object : UnparantedSceneObjects) {
        // The handle gives null for an object that is already gone, so objects destroyed earlier
        // are skipped.
        if (engine::GameObject* alive = object.Get()) engine::Object::Destroy(alive);
    }
    UnparantedSceneObjects.clear();
    if (platform::DungeonGenerator* generator = Dungeon()) generator->Clear();
    if (CollisionManager* collisions = CollisionManager::Instance()) collisions->Clear();
    if (DamageSystem* damage = DamageSystem::Instance()) damage->Clear();
}

void LevelController::ClearScene() {
    // The seed is updated before ClearZone, so the city place saved in there takes its seeds as
    // they stand after the update.
    UpdateSeed();
    ClearZone();
    if (LevelGenerator* generator = Generator.Get()) generator->LoadScene("");
    if (platform::DungeonGenerator* generator = Dungeon()) generator->seed = 0;
}

// Keeps one record per city zone: the first save creates it and later saves overwrite it. Nothing
// is saved outside a city, without a zone, or while the level's StartTime is still 0.
void LevelController::SaveLocation() {
    if (!IsCity(CurrentArea.get()) || levelState.StartTime == 0.0f || m_currentZone == nullptr) return;
    WorldState* state = worldState();
    const WorldMap* map = worldMap();
    if (state == nullptr || map == nullptr) {
        engine::Log::Error("LevelController.SaveLocation: no bound character; '{}' is left unsaved",
                           m_currentZone->Name);
        return;
    }
    std::shared_ptr<game::Location> place = FindCityPlace(*state, *m_currentZone);
    if (place == nullptr) {
        place = std::make_shared<game::Location>();
        // The id is given only at creation, so it stays the same through later saves of the city.
        place->Id = Guid::NewText();
        place->ParentId = m_currentZone->Id;
        state->Locations.push_back(place);
    }
    place->LevelSeed = static_cast<float>(SessionSeed);
    place->ZoneId = ZoneIdentity(*m_currentZone);
    place->Seed = CurrentSeed();
    place->AreaId = AreaIdentity(*CurrentArea);
    place->WorldPosition = map->Position;
    // Without a player the record keeps the LocalPosition it already had.
    if (const CharacterControl* player = Player.Get()) place->LocalPosition = player->transform().position();
    // FindCityPlace looks for this type, so a new record can be found again only once it is set.
    place->LocationType = LocationType::City;
    place->Scene = CurrentScene();
    place->GameObjects.clear();
    engine::Log::Warning("Saved location {}", m_currentZone->Name);
}

// A city's place is left in the world state for SaveLocation to update on the next departure; only
// other areas reach ConsumeLocation.
void LevelController::RestoreLocation() {
    if (!IsCity(CurrentArea.get())) {
        ConsumeLocation();
        return;
    }
    const WorldState* state = worldState();
    if (state == nullptr || m_currentZone == nullptr) return;
    const std::shared_ptr<game::Location> place = FindCityPlace(*state, *m_currentZone);
    if (place == nullptr) return;
    const auto zone = ZoneMap.find(place->ZoneId);
    engine::Log::Warning("Resored location {}", zone != ZoneMap.end() ? zone->second->Name : "Unknown");
}

void LevelController::ConsumeLocation() {
    WorldState* state = worldState();
    if (Location == nullptr || !Location->Consumable || state == nullptr) return;
    // A corpse that still holds items stays in the list, so what did not fit can be fetched on
    // another visit.
    if (Location->LocationType == LocationType::Corpse && !ReturnCorpseInventory(*Location)) return;
    // Compares pointers, so it removes this very place and not another with equal contents. The
    // Location member itself stays set.
    std::erase(state->Locations, Location);
}

// True means that the corpse is empty and its place may go. With 5 entries of which the inventory
// refuses 2, those 2 stay on the corpse, the log says 3 of 5, and the result is false.
bool LevelController::ReturnCorpseInventory(game::Location& corpse) {
    if (corpse.Inventory.empty()) return true;
    CharacterControl* player = Player.Get();
    CharacterInventoryManager* inventory = player != nullptr ? player->Inventory.Get() : nullptr;
    if (inventory == nullptr) {
        engine::Log::Error(
            "LevelController: no player inventory to take back the corpse's {} entries; the "
            "corpse keeps them",
            corpse.Inventory.size());
        return false;
    }
    std::vector<InventoryItemRef> left;
    for (const InventoryItemRef& entry : corpse.Inventory) {
        // The inventory is offered a copy, so the player's item and the corpse's entry are
        // separate objects. Null entries are dropped.
        if (entry != nullptr && !inventory->Add(std::make_shared<InventoryItem>(*entry)))
            left.push_back(entry);
    }
    engine::Log::Info("'{}' takes back {} of the corpse's {} entries", player->gameObject().name(),
                      corpse.Inventory.size() - left.size(), corpse.Inventory.size());
    corpse.Inventory = std::move(left);
    return corpse.Inventory.empty();
}

void LevelController::LogLevelLayout(const platform::DungeonGenerator& generator) const {
    std::string tiles;
    for (const engine::Handle<platform::Tile>& handle : generator.tiles()) {
        const platform::Tile* tile = handle.Get();
        if (tile == nullptr) continue;
        const engine::Vector3 at = tile->transform().position();
        // Only x and z are written, which gives the layout as seen from above.
        tiles += fmt::format(" {} ({:.2f}, {:.2f})", tile->tileName(), at.x, at.z);
    }
    engine::Log::Info("Level '{}' of seed {}: {} tiles:{}", CurrentScene(), generator.seed,
                      generator.tiles().size(), tiles);
}

void LevelController::LogPopulation() {
    std::string members;
    int count = 0;
    for (auto& [team, roster] : Teams) {
        // Team 0 is left out, as the log line counts opponents.
        if (team == 0) continue;
        for (const engine::Handle<CharacterControl>& handle : roster.Characters) {
            const CharacterControl* character = handle.Get();
            if (character == nullptr) continue;
            const engine::Vector3 at = character->transform().position();
            const std::string kind =
                character->CharacterTemplate != nullptr ? character->CharacterTemplate->DisplayName : "?";
            members += fmt::format(" {}:{} ({:.2f}, {:.2f})", team, kind, at.x, at.z);
            ++count;
        }
    }
    engine::Log::Info("Level population of seed {}: {} opponents:{}", CurrentSeed(), count, members);
}

// Fills in where the corpse lies and leaves the id, type, positions and inventory to the caller.
// ParentId is set only in a city; elsewhere it is empty, and a missing zone or area is stored as
// identity 0.
void LevelController::FillCorpsePlace(game::Location& place) const {
    place.ParentId =
        IsCity(CurrentArea.get()) && m_currentZone != nullptr ? m_currentZone->Id : std::string();
    place.LevelSeed = static_cast<float>(SessionSeed);
    place.ZoneId = m_currentZone != nullptr ? ZoneIdentity(*m_currentZone) : 0;
    place.Seed = CurrentSeed();
    place.AreaId = CurrentArea != nullptr ? AreaIdentity(*CurrentArea) : 0;
    place.Scene = CurrentScene();
}

bool LevelController::MoveToRespawnArea(bool graveyard, const engine::Vector3& worldPosition,
                                        engine::Vector3& areaPosition) {
    const char* id = graveyard ? ZoneTemplate::Graveyard : ZoneTemplate::SurvivorCamp;
    const auto zone = ZoneIdMap.find(id);
    // The zone is looked up before anything is changed, so on false the level is still where it
    // was.
    if (zone == ZoneIdMap.end()) return false;
    // The world map's area markers are not part of this scene: the player comes back in that zone, at the
    // place on the map where it fell.
    SetCurrentZone(zone->second);
    // With the instance scene, the visited place and the area seed cleared, CurrentScene gives the
    // respawn zone's scene and ConsumeLocation has no place to remove.
    CurrentInstanceScene.clear();
    Location = nullptr;
    CurrentAreaSeed = 0;
    areaPosition = worldPosition;
    return true;
}

}  // namespace game
