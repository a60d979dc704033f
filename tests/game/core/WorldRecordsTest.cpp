/*
 * Checks equality, hashing and JSON reading of the saved world records: map, place, world state
 * and zone. Most tests copy a record, change one field and compare, which shows whether that field
 * counts. Place hashes take a version number, and older versions cover fewer fields. The float
 * cases pin down how NaN and negative zero are treated.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/assets/JsonCodec.h"
#include "game/core/Location.h"
#include "game/core/StableHash.h"
#include "game/core/WorldMap.h"
#include "game/core/WorldState.h"
#include "game/core/ZoneInfo.h"
#include "tests/support/TestWorld.h"

namespace {

using game::Location;
using game::WorldMap;

// Rotation and CursorWorldPosition keep their defaults; the tests that need them set them.
WorldMap SampleMap() {
    WorldMap map;
    map.Position = {0.5f, 2.0f, -1.25f};
    map.CameraPosition = {1.0f, 10.0f, -3.0f};
    map.CursorPosition = {0.5f, 0.1f, -1.25f};
    map.DeathPosition = {4.0f, 0.0f, 4.0f};
    map.IsDead = true;
    return map;
}

TEST(WorldMapRecord, CursorWorldPositionIsNeitherComparedNorHashed) {
    const WorldMap a = SampleMap();
    WorldMap b = a;
    b.CursorWorldPosition = {9.0f, 9.0f, 9.0f};
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // A height of 0.5 instead of 0 is enough to change both results, so the death position counts
    // in full.
    b.DeathPosition.y = 0.5f;
    EXPECT_FALSE(a == b);
    EXPECT_NE(a.GetHashCode(), b.GetHashCode());
}

TEST(WorldMapRecord, RotationNaNEqualsNaN) {
    WorldMap a = SampleMap();
    a.Rotation.w = std::numeric_limits<float>::quiet_NaN();
    const WorldMap b = a;
    // With plain float comparison a map holding NaN would not even equal its own copy.
    EXPECT_EQ(a, b);
}

TEST(WorldMapRecord, LocationHashIgnoresHeightAndTheSignOfZero) {
    WorldMap a = SampleMap();
    WorldMap b = a;
    b.Position.y = 100.0f;
    EXPECT_EQ(a.LocationHash(), b.LocationHash());
    a.Position.x = 0.0f;
    // 0 and -0 compare equal but have different bits, so hashing the raw bits would separate them.
    b.Position.x = -0.0f;
    EXPECT_EQ(a.LocationHash(), b.LocationHash());
    b.Position.z += 1.0f;
    EXPECT_NE(a.LocationHash(), b.LocationHash());
}

TEST(WorldMapRecord, EveryNaNHashesAsTheBitsOfInfinity) {
    WorldMap map = SampleMap();
    map.Position = {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f};
    // This is the bit pattern of positive float infinity. The zero z adds nothing, so the hash of
    // x comes through unchanged.
    EXPECT_EQ(map.LocationHash(), 0x7F800000);
    map.Position.x = -std::numeric_limits<float>::signaling_NaN();
    EXPECT_EQ(map.LocationHash(), 0x7F800000);
    // A NaN with a payload gives the same value, so neither sign nor payload reaches the hash.
    EXPECT_EQ(game::StableHash(std::nanf("1")), 0x7F800000);
}

class PlaceHash : public testing::Test {
protected:
    test::TestWorld world;
    // The lambda is called on the spot, so every test starts from a newly filled place.
    Location place = [] {
        Location p;
        p.Id = "id";
        p.WorldPosition = {1.0f, 0.0f, 2.0f};
        p.LocalPosition = {3.0f, 4.0f, 5.0f};
        p.LevelSeed = 1234.0f;
        p.Seed = 9;
        p.ZoneId = 11;
        p.AreaId = 12;
        p.Inventory.push_back(std::make_shared<game::InventoryItem>("item", 2));
        return p;
    }();
};

TEST_F(PlaceHash, UnhashedFieldsKeepIt) {
    // Version 3 is the hash that includes the identities; the next test uses 2 to leave them out.
    const int hash = place.GetHashCodeWithVersion(3);
    place.ParentId = "zone";
    place.Scene = "Forest";
    place.LocationType = game::LocationType::City;
    place.Consumable = true;
    place.DisallowNewObjects = true;
    place.GameObjects.push_back({});
    EXPECT_EQ(place.GetHashCodeWithVersion(3), hash);
    place.Inventory[0]->Count = 3;
    EXPECT_NE(place.GetHashCodeWithVersion(3), hash);
}

TEST_F(PlaceHash, OlderVersionsLeaveOutTheIdentities) {
    const int hash = place.GetHashCodeWithVersion(2);
    place.Id = "other";
    place.Seed = 10;
    place.ZoneId = 0;
    EXPECT_EQ(place.GetHashCodeWithVersion(2), hash);
    // Unlike Seed, LevelSeed already counts in version 2.
    place.LevelSeed = 1.0f;
    EXPECT_NE(place.GetHashCodeWithVersion(2), hash);
}

TEST_F(PlaceHash, WorldStateHashIgnoresTheOrderOfPlaces) {
    game::WorldState state;
    state.Locations.push_back(std::make_shared<Location>(place));
    // The first copy is already stored, so this makes the second place differ. Under version 2 the
    // Seed would not count, both places would hash alike and swapping them would show nothing.
    place.Seed = 77;
    state.Locations.push_back(std::make_shared<Location>(place));
    game::WorldState reversed;
    reversed.Locations = {state.Locations[1], state.Locations[0]};
    EXPECT_EQ(state.GetHashCode(3), reversed.GetHashCode(3));
}

TEST_F(PlaceHash, MissingListsAndTextsReadBackEmpty) {
    Location read;
    engine::JsonReader reader("test");
    // ParentId is null and both lists are absent, yet reading succeeds and leaves them empty.
    ASSERT_TRUE(engine::FromJsonText(R"({"Id":"x","ParentId":null,"LocationType":3})", read, reader));
    EXPECT_EQ(read.ParentId, "");
    EXPECT_TRUE(read.GameObjects.empty());
    EXPECT_TRUE(read.Inventory.empty());
    EXPECT_EQ(read.LocationType, game::LocationType::City);
}

TEST(ZoneRecord, EqualityAndHashCoverEveryField) {
    const game::ZoneInfo a{"zone", 2, true};
    // Each variant differs from the first zone in one field; "Zone" shows that letter case
    // matters.
    for (const game::ZoneInfo& b : {game::ZoneInfo{"Zone", 2, true}, game::ZoneInfo{"zone", 3, true},
                                    game::ZoneInfo{"zone", 2, false}}) {
        EXPECT_FALSE(a == b);
        EXPECT_NE(a.GetHashCode(), b.GetHashCode());
    }
    EXPECT_EQ(a, (game::ZoneInfo{"zone", 2, true}));
}

}  // namespace
