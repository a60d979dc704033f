/*
 * Supplies a filled-in player profile for save tests and the text the save code makes of it. The
 * values are fixed or derived from loop indexes, so equal arguments give equal content. Within a
 * character, the equipment maps share the item objects of the inventory, while its saved place
 * owns separate copies. Tests can therefore tell kept references from kept values.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "engine/assets/Json.h"
#include "engine/assets/JsonCodec.h"
#include "game/core/LocalPlayerProfile.h"
#include "game/core/SaveFile.h"

namespace test {

// A profile with every kind of saved record filled in: `characters` characters, each with `entries`
// inventory entries, two equipped, a saved place holding a copy of two entries, zones, quests and
// tutorials.
inline std::shared_ptr<game::LocalPlayerProfile> SampleProfile(int characters = 2, int entries = 3) {
    auto profile = std::make_shared<game::LocalPlayerProfile>();
    profile->Settings.Audio.Music = 0.25f;
    profile->Settings.Video.Resolution = 7;
    // The last character is the active one: index 1 for the default two, and -1 when no characters
    // are asked for.
    profile->ActiveCharacter = characters - 1;
    profile->GlobalStats = {3, 1234.5f, 638396640000000000};
    for (int c = 0; c < characters; ++c) {
        auto character = std::make_shared<game::CharacterProfile>();
        character->Name = "Hero " + std::to_string(c);
        // Health drops by one per character, 87.25 then 86.25, so swapped characters would show.
        character->Health = 87.25f - static_cast<float>(c);
        character->WeaponSlot = 16;
        character->IsInitialized = true;
        character->CurrentZone = game::CharacterProfile::kDefaultZone;
        character->GameDifficulty = 1;
        for (int e = 0; e < entries; ++e) {
            // Only the last digit of the id varies and it wraps at ten, so an eleventh entry
            // repeats the id of the first. With three entries the counts are 1, 2, 3 and the
            // charges 0, 1, 2.
            auto entry = std::make_shared<game::InventoryItem>(
                "5a1eab1e-a1a5-fade-d0c5-f01ded1abe1" + std::to_string(e % 10), e + 1);
            entry->Charges = e % 3;
            character->Inventory.push_back(entry);
        }
        // Entries 0 and 1 are indexed below, so a character with fewer than two items gets nothing
        // equipped.
        if (entries > 1) {
            character->Equipment.EquipmentMap.Set(game::EquipmentSlot::Main_Weapon, character->Inventory[0]);
            character->Equipment.EquipmentMap.Set(game::EquipmentSlot::Chest, character->Inventory[1]);
            // This is the same object as in the Chest slot, so one item is reachable from the
            // inventory and from both maps.
            character->Equipment.UseMap.Set(game::EquipmentSlot::FirstAid, character->Inventory[1]);
        }
        character->Equipment.SkinId = "skin-" + std::to_string(c);
        character->Quests = {"quest-a", "quest-b"};
        character->QuestItems = {"item-a"};
        character->Tutorials = {"tutorial-a", "tutorial-b", "tutorial-c"};
        character->Zones = {{"zone-a", 2, true}, {"zone-b", 0, false}};
        character->WorldMap.Position = {0.083f, 0.0f, -0.577f};
        character->WorldMap.Rotation = {0.0f, 0.70710677f, 0.0f, 0.70710677f};
        character->WorldMap.DeathPosition = {1.5f, 0.25f, -2.75f};
        character->WorldState.TotalTimeInMinutes = 1441.5f;
        auto place = std::make_shared<game::Location>();
        place->Id = "0d6f0b36-1c5b-4c38-9a39-8a6c7f2d9e10";
        place->ParentId = "zone-a";
        place->WorldPosition = {0.1f, 0.0f, 0.2f};
        place->LocalPosition = {12.5f, 1.0f, -3.0f};
        place->LevelSeed = 424242.0f;
        place->Seed = -7;
        place->ZoneId = 1234;
        place->AreaId = 5678;
        place->Scene = "Forest";
        place->LocationType = game::LocationType::Corpse;
        // At most two items are taken, fewer if the inventory is shorter. Copying the item itself,
        // not its pointer, lets a test change the place's item without touching the inventory.
        for (int e = 0; e < std::min(entries, 2); ++e)
            place->Inventory.push_back(std::make_shared<game::InventoryItem>(*character->Inventory[e]));
        place->GameObjects.push_back({{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f, 1.0f}});
        character->WorldState.Locations.push_back(place);
        profile->CharacterProfiles.push_back(character);
    }
    return profile;
}

// The profile as the save writes it: version 3 and its hash stamped, compact JSON.
inline std::string SaveText(game::LocalPlayerProfile& profile) {
    return game::SaveFile::TextOf(profile);
}

}  // namespace test
