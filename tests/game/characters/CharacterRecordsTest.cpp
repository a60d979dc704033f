/*
 * Pins the values that freshly built character records hold before a game touches them, and how
 * authored JSON is laid over those values. Two records are turned into JSON and walked slot by
 * slot, so a new slot with another default is noticed; the others are read directly. The last two
 * tests go beyond plain records: one spawns a link mover and reads it without running a frame, the
 * other looks up transforms in a hit box map.
 */
#include <gtest/gtest.h>

#include "engine/assets/JsonCodec.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "game/characters/CharacterLinkMover.h"
#include "game/characters/HitBoxTransforms.h"
#include "game/characters/PlayerControllerInput.h"
#include "game/characters/UnitFields.h"
#include "game/characters/UnitFlags.h"
#include "game/characters/UnitStaticFields.h"
#include "game/characters/UnitStaticFlags.h"
#include "game/characters/UnitTimings.h"
#include "game/core/CharacterControlBaseConfig.h"
#include "tests/support/TestWorld.h"

namespace {

// Goes through the asset writer, so a test sees the slots under the names they are written with
// and needs no list of members of its own.
template <class T>
engine::Json ToJson(const T& record) {
    engine::JsonWriter writer("test");
    return engine::WriteJsonValue(record, writer);
}

TEST(CharacterRecords, FreshFlagsAreAllFalseExceptIsDirty) {
    const engine::Json flags = ToJson(game::UnitFlags{});
    // The count comes first and stops the test when it fails: a writer that gave out nothing would
    // otherwise pass the loop below without one check.
    ASSERT_EQ(flags.size(), 39u);
    for (const auto& [name, value] : flags.items())
        EXPECT_EQ(value.get<bool>(), name == "IsDirty") << name;
}

TEST(CharacterRecords, FreshTimingsAreAllZeroInTheirSeventySlots) {
    const engine::Json timings = ToJson(game::UnitTimings{});
    ASSERT_EQ(timings.size(), 70u);
    for (const auto& [name, value] : timings.items())
        EXPECT_EQ(value.get<double>(), 0.0) << name;
    // Checking both ends as well as the count catches a swap the count misses, such as one slot
    // added at the end and another dropped.
    EXPECT_EQ(timings.begin().key(), "alarmTime");
    EXPECT_EQ((--timings.end()).key(), "extraSprintTime");
}

TEST(CharacterRecords, DefaultsOfTheLastingRecords) {
    const game::UnitStaticFlags staticFlags;
    EXPECT_TRUE(staticFlags.CanJump);
    EXPECT_EQ(staticFlags.BodyType, game::BodyTypes::AnimatedRagdoll);
    EXPECT_FALSE(staticFlags.CanSprint || staticFlags.IsTeamLeader || staticFlags.NavAgentMovement);
    const game::UnitStaticFields fields;
    EXPECT_EQ(fields.Health, 0.0f);
    EXPECT_EQ(fields.MaxHealth, 100.0f);
    EXPECT_EQ(fields.CritChance, 5.0f);
    EXPECT_EQ(fields.AnchorRadius, 60.0f);
    EXPECT_EQ(fields.Team, 0);
}

TEST(CharacterRecords, FreshFieldsHoldTheirMarkers) {
    const game::UnitFields fields;
    // -1 stands apart from 0, which is what these would hold if the defaults were lost and the
    // record merely zeroed.
    for (int value : {fields.Weapon, fields.StashWeapon, fields.LastWeapon, fields.LastArmor,
                      fields.LastHairStyle, fields.SkinIndex, fields.LastFirstPerson})
        EXPECT_EQ(value, -1);
    EXPECT_EQ(fields.AggroRange, 20.0f);
    EXPECT_EQ(fields.AttackMotionScale, 1.0f);
    EXPECT_TRUE(fields.StatusEffects.empty());
    EXPECT_EQ(fields.NextUseItem, nullptr);
    const game::PlayerControllerInput input;
    EXPECT_EQ(input.MoveFinger, -1);
    EXPECT_EQ(input.LookFinger, -1);
    EXPECT_FALSE(input.ScopeMoveLook);
}

TEST(CharacterRecords, AuthoredValuesApplyOverDefaultsAndTransientFieldsAreNotRead) {
    game::UnitFields fields;
    engine::JsonReader reader("Blueprint.json");
    // Three cases in one object: AggroRange goes from its default 20 to 12, Weapon keeps -1
    // although the text says 3, and SkinIndex, which the text does not name, keeps -1 too.
    engine::ReadJsonValue(engine::Json::parse(R"({"AggroRange": 12, "Weapon": 3,
        "endScreenVelocity": {"x": 1, "y": 0, "z": 2}})"),
                          fields, reader);
    EXPECT_EQ(fields.AggroRange, 12.0f);
    EXPECT_EQ(fields.Weapon, -1);
    EXPECT_EQ(fields.endScreenVelocity, engine::Vector3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(fields.SkinIndex, -1);
}

TEST(CharacterRecords, ConfigurationDefaultsOfANewAsset) {
    const game::CharacterControlBaseConfig config;
    EXPECT_EQ(config.AggroConfig.AggroRangeDefault, 20.0f);
    EXPECT_EQ(config.AggroConfig.AggroRangeAlarmed, 35.0f);
    EXPECT_EQ(config.AggroConfig.RunAwayDelay.Min, 3.0f);
    EXPECT_EQ(config.AggroConfig.RunAwayDelay.Max, 6.0f);
    EXPECT_EQ(config.AggroConfig.RunAwayComplexity, 8);
    EXPECT_EQ(config.AgentConfig.VelocitySmoothing, 5.0f);
    EXPECT_TRUE(config.AgentConfig.StartMovementSmoothing);
    EXPECT_EQ(config.AgentConfig.GLOBAL_PlayerPathMaxCorners, 4);
    EXPECT_EQ(config.AgentConfig.MinDestinationDistanceThreshold, 0.5f);
    EXPECT_EQ(config.AgentConfig.InjuredLayerLimit, 0.5f);
    EXPECT_TRUE(config.WeaponTypeConfig.empty());
}

TEST(CharacterRecords, ALinkMoverCrossesByParabolaUnlessAuthored) {
    test::TestWorld world;
    const game::CharacterLinkMover& mover = world.Spawn<game::CharacterLinkMover>("Mover");
    EXPECT_EQ(mover.m_Method, game::OffMeshLinkMoveMethodEx::Parabola);
    EXPECT_TRUE(mover.IsRunning);
    EXPECT_FALSE(mover.isConsumed);
}

TEST(HitBoxTransformsTest, AnUnmappedTransformIsNoBodyPart) {
    test::TestWorld world;
    engine::GameObject& head = world.Spawn("Head");
    engine::GameObject& stray = world.Spawn("Stray");
    game::GenericTransformMappings mappings;
    mappings.Head = &head.transform();
    game::HitBoxTransforms map;
    // Head is the one mapping filled in, so the stray transform has nothing to match and the
    // lookup must answer None rather than fall back to a mapped part.
    map.MapGeneric(mappings);
    EXPECT_EQ(map.GetHitBoxPart(head.transform()), game::HitPart::Head);
    EXPECT_EQ(map.GetHitBoxPart(stray.transform()), game::HitPart::None);
}

}  // namespace
