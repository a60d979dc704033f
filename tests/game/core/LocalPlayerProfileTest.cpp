/*
 * Pins the save format of a player profile: the order of its JSON keys, the layout of slot maps,
 * the stored hash and the fields that hash covers. The fixture saves a sample profile to text; the
 * tests change that text or the profile, pass it through the loader and look at whether a profile
 * or an error comes back. An edit of the text leaves the stored hash as it was, so changing a
 * hashed value makes the loader refuse the file.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Json.h"
#include "game/core/LocalPlayerProfile.h"
#include "game/core/ProfileChecks.h"
#include "game/core/ProfileLoader.h"
#include "tests/game/core/SaveTestData.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Json;
using testing::ElementsAre;

// Hashes of the profile of HashIsFixedByTheSaveFormat under the save format's constants.
constexpr const char* kFixedHashVersion3 = "-170881600";
// Text rather than a number, because the hash is compared and saved as a string, sign included.
constexpr const char* kFixedHashVersion1 = "-179830402";

// Returns keys in the order the object iterates them. The expected orders are not alphabetical, so
// the tests rely on Json keeping the order of the file.
std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items())
        keys.push_back(item.key());
    return keys;
}

class ProfileFile : public testing::Test {
protected:
    test::TestWorld world;
    std::shared_ptr<game::LocalPlayerProfile> profile = test::SampleProfile();
    // Initialised from the profile above, so the order of these members matters. It is a snapshot:
    // later changes to the profile do not reach it.
    std::string text = test::SaveText(*profile);

    // The -1 says that the number of difficulties is unknown, so the upper end of GameDifficulty
    // is not checked.
    game::ProfileLoadResult Load(const std::string& changed) {
        return game::ProfileLoader::FromText(changed, "player.dat", -1);
    }
    // The text after `edit` changed its JSON.
    template <class Edit>
    std::string Edited(Edit edit) const {
        Json json = Json::parse(text);
        // Changes the parsed copy only; the hash in it stays the old one unless the edit itself
        // replaces it.
        edit(json);
        return json.dump();
    }
};

TEST_F(ProfileFile, RootAndCharacterKeysComeInTheSavedOrder) {
    const Json json = Json::parse(text);
    EXPECT_THAT(KeysOf(json), ElementsAre("Settings", "version", "hash", "CharacterProfiles",
                                          "ActiveCharacter", "GlobalStats"));
    EXPECT_THAT(KeysOf(json["Settings"]), ElementsAre("Controls", "Gameplay", "Audio", "Video"));
    EXPECT_THAT(KeysOf(json["Settings"]["Audio"]), ElementsAre("Master", "FX", "UI", "Ambient", "Music"));
    EXPECT_THAT(KeysOf(json["GlobalStats"]),
                ElementsAre("RewardedAds", "TotalTimePlayed", "ReviewRequested"));
    const Json& character = json["CharacterProfiles"][0];
    EXPECT_THAT(KeysOf(character),
                ElementsAre("Id", "Equipment", "Inventory", "Quests", "QuestItems", "Tutorials", "Indicators",
                            "WeaponSlot", "IsInitialized", "CurrentZone", "WorldMap", "WorldState",
                            "PlayerStartInventory", "Zones", "Health", "CameraSetting", "Gender", "HairStyle",
                            "IsCharacterCreated", "CharacterCustomizationRevision", "IsRandomized", "Name",
                            "GameDifficulty", "IsPermanentDeath", "AutoFire", "PlayerStats"));
    EXPECT_THAT(KeysOf(character["Inventory"][0]),
                ElementsAre("Id", "Count", "Charges", "InstanceId", "Variant"));
    EXPECT_THAT(KeysOf(character["WorldMap"]),
                ElementsAre("Position", "Rotation", "CameraPosition", "CursorPosition", "CursorWorldPosition",
                            "DeathPosition", "IsDead"));
    EXPECT_THAT(KeysOf(character["WorldState"]["Locations"][0]),
                ElementsAre("Id", "ParentId", "WorldPosition", "LocalPosition", "LevelSeed", "Seed", "ZoneId",
                            "AreaId", "Scene", "LocationType", "Inventory", "GameObjects", "Consumable",
                            "DisallowNewObjects"));
    EXPECT_THAT(KeysOf(character["WorldState"]["Locations"][0]["GameObjects"][0]),
                ElementsAre("position", "location"));
    EXPECT_EQ(character["PlayerStartInventory"], Json::parse(R"({"instanceID":0})"));
    EXPECT_EQ(json["version"], 3);
    // Generated for version 3, the version written one key earlier; the loader needs the two to
    // agree.
    EXPECT_EQ(json["hash"], profile->GenerateHashCode(3));
}

TEST_F(ProfileFile, SlotMapsAreThreeParallelLists) {
    const Json equipment = Json::parse(text)["CharacterProfiles"][0]["Equipment"];
    EXPECT_THAT(KeysOf(equipment), ElementsAre("SkinId", "EquipmentMap", "UseMap"));
    EXPECT_THAT(KeysOf(equipment["EquipmentMap"]), ElementsAre("_keyValues", "_keys", "_values"));
    // The keys are the numbers of the slots and are not sorted. Position links the lists: the
    // value at index 1 belongs to slot 5, here the second inventory entry.
    EXPECT_EQ(equipment["EquipmentMap"]["_keyValues"], Json::parse("[16,5]"));
    EXPECT_EQ(equipment["EquipmentMap"]["_keys"], Json::parse("[16,5]"));
    EXPECT_EQ(equipment["EquipmentMap"]["_values"][1]["InstanceId"],
              profile->CharacterProfiles[0]->Inventory[1]->InstanceId);
    // An empty map still writes its three lists, so the keys are present whether or not anything
    // is equipped.
    game::CharacterEquipment empty;
    engine::JsonWriter writer("test");
    EXPECT_EQ(engine::ToJsonText(empty, writer),
              R"({"SkinId":"","EquipmentMap":{"_keyValues":[],"_keys":[],"_values":[]},)"
              R"("UseMap":{"_keyValues":[],"_keys":[],"_values":[]}})");
}

TEST_F(ProfileFile, SavedThenLoadedProfileIsEqualAndValidates) {
    const game::ProfileLoadResult loaded = Load(text);
    ASSERT_NE(loaded.profile, nullptr) << loaded.error;
    EXPECT_TRUE(game::ProfileChecks::ValidateProfile(*loaded.profile));
    engine::JsonWriter writer("player.dat");
    // Writing the loaded profile again must give the same text, which shows that no field was
    // lost, reordered or rounded on the way.
    EXPECT_EQ(engine::ToJsonText(*loaded.profile, writer), text);
    const game::CharacterProfile& character = *loaded.profile->CharacterProfiles[1];
    EXPECT_EQ(character.Name, "Hero 1");
    // Compared exactly, not nearly: floats have to survive the trip through decimal text
    // unchanged, or the hash computed after loading could differ.
    EXPECT_EQ(character.Health, 86.25f);
    EXPECT_EQ(character.WorldMap.Rotation.y, 0.70710677f);
    // The equipped copy is another object that still equals the inventory's entry.
    const game::InventoryItemRef equipped =
        *character.Equipment.EquipmentMap.TryGet(game::EquipmentSlot::Main_Weapon);
    // This compares the shared pointers, not the entries, and so shows two objects; SameEntry then
    // matches them by InstanceId.
    EXPECT_NE(equipped, character.Inventory[0]);
    EXPECT_TRUE(game::SameEntry(equipped, character.Inventory[0]));
    EXPECT_TRUE(world.log().Errors().empty());
}

TEST_F(ProfileFile, ReorderedUnorderedListsStillValidate) {
    // The hash is not refreshed, so loading succeeds only if the hash gives the same result for
    // any order of these lists.
    const std::string reordered = Edited([](Json& json) {
        std::swap(json["CharacterProfiles"][0], json["CharacterProfiles"][1]);
        json["ActiveCharacter"] = 0;
        for (Json& character : json["CharacterProfiles"]) {
            for (const char* list : {"Inventory", "Quests", "Tutorials", "Zones"})
                std::reverse(character[list].begin(), character[list].end());
            Json& place = character["WorldState"]["Locations"][0];
            std::reverse(place["Inventory"].begin(), place["Inventory"].end());
            Json& map = character["Equipment"]["EquipmentMap"];
            // Keys and values turn round together, so each slot keeps its entry; reversing one
            // list alone would pair slots with the wrong entries. The _keyValues list stays in its
            // old order, which does not stop the file from validating.
            std::reverse(map["_keys"].begin(), map["_keys"].end());
            std::reverse(map["_values"].begin(), map["_values"].end());
        }
    });
    const game::ProfileLoadResult loaded = Load(reordered);
    EXPECT_NE(loaded.profile, nullptr) << loaded.error;
}

// One change to one field of the saved file, and whether the file should still load afterwards.
struct FieldEdit {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* pointer;  // JSON pointer into the file
    Json value;
    // True for a field the hash leaves out: changing it in the file goes unnoticed.
    bool stillValid;
};

class EditedField : public ProfileFile, public testing::WithParamInterface<FieldEdit> {};

TEST_P(EditedField, FailsValidationOnlyWhenTheFieldIsHashed) {
    const FieldEdit& edit = GetParam();
    // The pointer has to name a field that exists. Indexing by JSON pointer adds a missing key
    // instead of failing, and an added key would tell nothing about the field meant.
    const game::ProfileLoadResult loaded =
        Load(Edited([&edit](Json& json) { json[Json::json_pointer(edit.pointer)] = edit.value; }));
    if (edit.stillValid) {
        EXPECT_NE(loaded.profile, nullptr) << loaded.error;
    } else {
        EXPECT_EQ(loaded.profile, nullptr);
        EXPECT_EQ(loaded.error, "Looks like the save data is corrupted!");
    }
}

// Neighbouring fields can differ: EquipmentMap is hashed but UseMap is not, and the map's Position
// is but its CursorWorldPosition is not. The Hash row changes the stored hash and leaves the
// values alone. Rows expected to fail need a value that differs from the sample's, or the hash
// would still match.
INSTANTIATE_TEST_SUITE_P(
    Fields, EditedField,
    testing::Values(
        FieldEdit{"WeaponSlot", "/CharacterProfiles/0/WeaponSlot", 17, false},
        FieldEdit{"Count", "/CharacterProfiles/0/Inventory/2/Count", 99, false},
        FieldEdit{"Quest", "/CharacterProfiles/1/Quests/0", "quest-z", false},
        FieldEdit{"ZoneProgress", "/CharacterProfiles/0/Zones/0/Progress", 3, false},
        FieldEdit{"Skin", "/CharacterProfiles/0/Equipment/SkinId", "other", false},
        FieldEdit{"Equipped", "/CharacterProfiles/0/Equipment/EquipmentMap/_values/0/Count", 5, false},
        FieldEdit{"MapPosition", "/CharacterProfiles/0/WorldMap/Position/x", 0.5, false},
        FieldEdit{"Hunger", "/CharacterProfiles/0/Indicators/Hunger", 0.5, false},
        FieldEdit{"Difficulty", "/CharacterProfiles/0/GameDifficulty", 2, false},
        FieldEdit{"PlaceSeed", "/CharacterProfiles/0/WorldState/Locations/0/Seed", 8, false},
        FieldEdit{"PlaceEntry", "/CharacterProfiles/0/WorldState/Locations/0/Inventory/0/Count", 8, false},
        FieldEdit{"Hash", "/hash", "12345", false},
        FieldEdit{"Name", "/CharacterProfiles/0/Name", "Renamed", true},
        FieldEdit{"Health", "/CharacterProfiles/0/Health", 1.0, true},
        FieldEdit{"UseMap", "/CharacterProfiles/0/Equipment/UseMap/_values/0/Count", 5, true},
        FieldEdit{"PlaceScene", "/CharacterProfiles/0/WorldState/Locations/0/Scene", "Desert", true},
        FieldEdit{"CursorWorld", "/CharacterProfiles/0/WorldMap/CursorWorldPosition/x", 9.0, true},
        FieldEdit{"Settings", "/Settings/Audio/Master", 0.5, true},
        FieldEdit{"Stats", "/GlobalStats/RewardedAds", 9, true}),
    [](const testing::TestParamInfo<FieldEdit>& info) { return std::string(info.param.name); });

TEST_F(ProfileFile, EarlierVersionsValidateUnderTheirOwnHash) {
    for (const int version : {1, 2}) {
        // The version is set first and passed to the hash as well, since it selects the formula
        // that the loader will use to check the file.
        profile->version = version;
        profile->hash = profile->GenerateHashCode(version);
        engine::JsonWriter writer("player.dat");
        EXPECT_NE(Load(engine::ToJsonText(*profile, writer)).profile, nullptr) << "version " << version;
    }
    // Without this, the loop could pass with one formula for all versions.
    EXPECT_NE(profile->GenerateHashCode(1), profile->GenerateHashCode(3));
}

TEST_F(ProfileFile, HashIsFixedByTheSaveFormat) {
    // A change of any seed, multiplier or text hash breaks every file already written.
    game::LocalPlayerProfile fixed;
    auto character = std::make_shared<game::CharacterProfile>();
    character->Id = "0d6f0b36-1c5b-4c38-9a39-8a6c7f2d9e10";
    character->Gender = game::Gender::Male;
    // The entry gets a new InstanceId in each run, yet the expected hashes are constants. This
    // works only as long as InstanceId stays out of the profile's hash.
    auto entry = std::make_shared<game::InventoryItem>("5a1eab1e-a1a5-fade-d0c5-f01ded1abe15", 20);
    character->Inventory.push_back(entry);
    // The same entry is both carried and equipped, so it enters the hash by two routes.
    character->Equipment.EquipmentMap.Set(game::EquipmentSlot::Main_Weapon, entry);
    // Fractions and a negative number, so that the way floats are hashed is pinned too, not just
    // integers and text.
    character->WorldMap.Position = {0.083f, 0.0f, -0.577f};
    fixed.CharacterProfiles.push_back(character);
    EXPECT_EQ(fixed.GenerateHashCode(3), kFixedHashVersion3);
    EXPECT_EQ(fixed.GenerateHashCode(1), kFixedHashVersion1);
}

}  // namespace
