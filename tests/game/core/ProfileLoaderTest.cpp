/*
 * Gives the profile loader text that is malformed, too large or of an unsupported version, and
 * files with a correct hash but unusable values. The first kind must return no profile and a
 * reason. The second must load, with the bad values replaced or skipped. HostileSave passes raw
 * text; HostileValues changes a sample profile and saves it with a matching hash, so that the load
 * gets past the hash check and the corrections are reached.
 */
#include <limits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Json.h"
#include "game/core/ProfileChecks.h"
#include "game/core/ProfileLoader.h"
#include "tests/game/core/SaveTestData.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Json;
using testing::HasSubstr;

// {"CharacterProfiles":[{},{},...]} with `count` (at least 1) empty characters.
std::string ManyEmptyCharacters(int count) {
    // Starts with one object so that each further one brings its own comma: a count of 3 gives
    // {},{},{}.
    std::string list = "{}";
    for (int i = 1; i < count; ++i)
        list += ",{}";
    return "{\"CharacterProfiles\":[" + list + "]}";
}

// A depth of 2 gives {"Settings":[[]]}; the outer object adds one more level.
std::string Nested(int depth) {
    return "{\"Settings\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

struct Hostile {
    const char* name;
    std::string text;
    const char* error;  // part of the error
};

class HostileSave : public testing::TestWithParam<Hostile> {
protected:
    test::TestWorld world;
};

TEST_P(HostileSave, IsRefusedWithAReason) {
    const game::ProfileLoadResult result = game::ProfileLoader::FromText(GetParam().text, "player.dat", -1);
    EXPECT_EQ(result.profile, nullptr);
    EXPECT_THAT(result.error, HasSubstr(GetParam().error));
}

// The texts for nesting, value count and character count carry no version, yet their errors name
// the limit, so those limits are checked before the version. A version that is text or too big for
// an integer reads as 0. The Huge row is valid JSON, since leading spaces are allowed, and is
// refused for its size alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, HostileSave,
    testing::Values(
        Hostile{"Empty", "", "not JSON"}, Hostile{"NotJson", "player data", "not JSON"},
        Hostile{"Truncated", R"({"Settings":{"Controls":{"LookSens)", "not JSON"},
        Hostile{"NaNText", R"({"version":3,"hash":"1","CharacterProfiles":[{"Health":NaN}]})", "not JSON"},
        Hostile{"List", "[1,2,3]", "not a profile object"}, Hostile{"Number", "42", "not a profile object"},
        Hostile{"NoHash", "{}", "Unsupported profile version 0."},
        Hostile{"VersionZero", R"({"version":0,"hash":"1"})", "Unsupported profile version 0."},
        Hostile{"VersionFour", R"({"version":4,"hash":"1"})", "Unsupported profile version 4."},
        Hostile{"VersionText", R"({"version":"3","hash":"1"})", "Unsupported profile version 0."},
        Hostile{"VersionHuge", R"({"version":1e300,"hash":"1"})", "Unsupported profile version 0."},
        Hostile{"WrongHash", R"({"version":3,"hash":"1"})", "Looks like the save data is corrupted!"},
        Hostile{"DeepNesting", Nested(100000), "nested more than 64 deep"},
        Hostile{"ManyValues", ManyEmptyCharacters(600'000), "more than 1000000 values"},
        Hostile{"ManyCharacters", ManyEmptyCharacters(1'001), "holds 1001 characters"},
        Hostile{"Huge", std::string(game::ProfileLoader::kMaxBytes, ' ') + "{}", "more than a save can"}),
    [](const testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

// A file whose hash matches (it was written with these values) but whose values are out of range.
class HostileValues : public testing::Test {
protected:
    test::TestWorld world;
    std::shared_ptr<game::LocalPlayerProfile> profile = test::SampleProfile(2, 3);

    // Saves the profile as the test has changed it, so all changes must be made before this call.
    std::shared_ptr<game::LocalPlayerProfile> Load(int difficultyCount) {
        const game::ProfileLoadResult result =
            game::ProfileLoader::FromText(test::SaveText(*profile), "player.dat", difficultyCount);
        // A function that returns a value cannot use ASSERT, so a failure is only recorded here
        // and each test asserts the pointer before using it.
        EXPECT_NE(result.profile, nullptr) << result.error;
        return result.profile;
    }
};

TEST_F(HostileValues, IndexesOutsideTheirListsBecomeZero) {
    // One past the end: the sample has two characters, so 1 is the last index. The same goes for
    // difficulty 3 of 3 below.
    profile->ActiveCharacter = 2;
    profile->CharacterProfiles[0]->GameDifficulty = -3;
    profile->CharacterProfiles[1]->GameDifficulty = 3;
    const auto loaded = Load(3);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->ActiveCharacter, 0);
    EXPECT_EQ(loaded->CharacterProfiles[0]->GameDifficulty, 0);
    EXPECT_EQ(loaded->CharacterProfiles[1]->GameDifficulty, 0);
    // One warning for each corrected index.
    EXPECT_EQ(world.log().Warnings().size(), 3u);
}

TEST_F(HostileValues, UnknownDifficultyListCorrectsOnlyNegativeIndexes) {
    profile->CharacterProfiles[0]->GameDifficulty = -1;
    profile->CharacterProfiles[1]->GameDifficulty = 7;
    // Without a known count there is no upper limit to compare with, so 7 stays as it is.
    const auto loaded = Load(-1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->CharacterProfiles[0]->GameDifficulty, 0);
    EXPECT_EQ(loaded->CharacterProfiles[1]->GameDifficulty, 7);
}

TEST_F(HostileValues, LookIndexesAreClampedWithAWarning) {
    game::CharacterProfile& first = *profile->CharacterProfiles[0];
    // Past the last value, so it is clamped to the nearer end, Female; -1 below goes to Male in
    // the same way.
    first.Gender = static_cast<game::Gender>(7);
    first.CameraSetting = -9;
    first.HairStyle = std::numeric_limits<int>::max();
    game::CharacterProfile& second = *profile->CharacterProfiles[1];
    second.Gender = static_cast<game::Gender>(-1);
    // In range, like the hair style below: both must come through unchanged and without a warning,
    // which is why exactly four are expected.
    second.CameraSetting = 3;
    second.HairStyle = 2;
    const auto loaded = Load(-1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->CharacterProfiles[0]->Gender, game::Gender::Female);
    EXPECT_EQ(loaded->CharacterProfiles[0]->CameraSetting, 0);
    EXPECT_EQ(loaded->CharacterProfiles[0]->HairStyle, game::ProfileChecks::kMaxLookIndex);
    EXPECT_EQ(loaded->CharacterProfiles[1]->Gender, game::Gender::Male);
    EXPECT_EQ(loaded->CharacterProfiles[1]->CameraSetting, 3);
    EXPECT_EQ(loaded->CharacterProfiles[1]->HairStyle, 2);
    EXPECT_THAT(world.log().Warnings(),
                testing::UnorderedElementsAre(HasSubstr("CharacterProfiles[0].Gender = 7"),
                                              HasSubstr("CharacterProfiles[0].CameraSetting = -9"),
                                              HasSubstr("CharacterProfiles[0].HairStyle = 2147483647"),
                                              HasSubstr("CharacterProfiles[1].Gender = -1")));
}

TEST_F(HostileValues, SettingsAreClampedIntoTheirRanges) {
    profile->Settings.Video.Resolution = 0;
    profile->Settings.Audio.Master = 7.5f;
    profile->Settings.Audio.FX = -1.0f;
    const auto loaded = Load(-1);
    ASSERT_NE(loaded, nullptr);
    // Clamped to the lowest allowed value, 5, and not reset to the default, which is 10.
    EXPECT_EQ(loaded->Settings.Video.Resolution, 5);
    EXPECT_EQ(loaded->Settings.Audio.Master, 1.0f);
    EXPECT_EQ(loaded->Settings.Audio.FX, 0.0f);
    // Not changed by the test, so it shows that values within the range are left alone.
    EXPECT_EQ(loaded->Settings.Audio.Music, 0.25f);
}

TEST_F(HostileValues, RepeatedInstancesAndNullEntriesAreSkipped) {
    game::CharacterProfile& character = *profile->CharacterProfiles[0];
    // The copy keeps the InstanceId of the second entry, which makes it a repeat and not a new
    // item.
    character.Inventory.push_back(std::make_shared<game::InventoryItem>(*character.Inventory[1]));
    character.Inventory.push_back(nullptr);
    profile->CharacterProfiles.push_back(nullptr);
    const auto loaded = Load(-1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->CharacterProfiles.size(), 2u);
    // Three entries plus the repeat and the null were written; only the original three remain.
    ASSERT_EQ(loaded->CharacterProfiles[0]->Inventory.size(), 3u);
    EXPECT_THAT(world.log().Warnings(), testing::Contains(HasSubstr("repeats InstanceId")));
}

TEST_F(HostileValues, WrongTypesKeepTheirDefaultsAndAreReported) {
    // Edited after saving, because the typed profile cannot hold these values. The hash is not
    // refreshed, so the edits keep to fields that leave it valid.
    Json json = Json::parse(test::SaveText(*profile));
    Json& character = json["CharacterProfiles"][0];
    character["Name"] = 5;
    character["Health"] = "lots";
    // A number, but too large for an integer field, so it is treated like a wrong type.
    character["HairStyle"] = 1e20;
    character["PlayerStats"] = Json::array({1, 2});
    json["Settings"]["Video"] = "big";
    json["GlobalStats"]["ReviewRequested"] = -1.5;
    const game::ProfileLoadResult result = game::ProfileLoader::FromText(json.dump(), "player.dat", -1);
    ASSERT_NE(result.profile, nullptr) << result.error;
    const game::CharacterProfile& read = *result.profile->CharacterProfiles[0];
    EXPECT_EQ(read.Name, "");
    EXPECT_EQ(read.Health, 0.0f);
    EXPECT_EQ(read.HairStyle, 0);
    // The section as a whole was unreadable, so its fields keep their defaults.
    EXPECT_EQ(result.profile->Settings.Video.Resolution, 10);
    // One error for each of the six edits.
    EXPECT_EQ(world.log().Errors().size(), 6u);
    EXPECT_THAT(world.log().Errors(), testing::Contains(HasSubstr("CharacterProfiles[0].Health")));
}

TEST_F(HostileValues, NonFiniteFloatsAreWrittenAsZeroBeforeTheHash) {
    game::CharacterProfile& character = *profile->CharacterProfiles[0];
    character.Health = std::numeric_limits<float>::quiet_NaN();
    character.WorldMap.Position.x = std::numeric_limits<float>::infinity();
    character.WorldState.Locations[0]->LevelSeed = -std::numeric_limits<float>::infinity();
    // Has to run before Load, which saves and hashes the profile: JSON has no way to write NaN or
    // infinity, so the hash must be taken from the zeros that end up in the file.
    game::ProfileChecks::BeforeWrite(*profile, "player.dat");
    const auto loaded = Load(-1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->CharacterProfiles[0]->Health, 0.0f);
    EXPECT_EQ(loaded->CharacterProfiles[0]->WorldMap.Position.x, 0.0f);
    // One for each replaced value; loading adds none, since the file already holds zeros.
    EXPECT_EQ(world.log().Warnings().size(), 3u);
}

}  // namespace
