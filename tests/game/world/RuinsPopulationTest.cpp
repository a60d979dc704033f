/*
 * Takes one level from area asset to populated scene and checks the outcome. An encounter is drawn
 * for the area with a seeded random, and its flow goes to the dungeon generator before generation
 * starts. The navigation mesh is baked from the generator's completion callback, and the test then
 * reads the scene back: characters counted by team, then the player's markers. The fake level
 * joins both halves, since it holds the generator together with the encounter whose team limits
 * are compared with the counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/navigation/NavMesh.h"
#include "game/characters/CharacterControl.h"
#include "game/world/AreaTemplate.h"
#include "game/world/EncounterGenerator.h"
#include "game/world/LevelGenerator.h"
#include "game/world/PlayerDeathPositon.h"
#include "game/world/PlayerStartBoundsPositon.h"
#include "game/world/PlayerStartPositon.h"
#include "tests/game/world/ContentLevelGenerator.h"
#include "tests/game/world/SpawnFixture.h"

namespace test {
namespace {

// The ruins area of the content entered with a seed: its flow is generated and baked, the tiles' spawners
// create both of the encounter's teams, each up to its drawn limit, on the baked mesh, and the entrance
// holds the player's markers, its start box over walkable ground.
TEST(RuinsContent, AGeneratedRuinsLevelIsPopulatedByBothTeamsAndHasThePlayersMarkers) {
    TestWorld world;
    ContentLevelGenerator content;
    const auto area = engine::Resources::Load<game::AreaTemplate>("Areas/Forest");
    ASSERT_NE(area, nullptr);
    game::LevelGenerator* generator = content.generator;
    platform::DungeonGenerator* dungeon = content.dungeon;
    ASSERT_NE(dungeon, nullptr);
    auto& level = world.Spawn<FakeSpawnLevel>("Level");
    level.generator = dungeon;
    // The fixed seed makes the drawn flow and team limits repeat from run to run; the dungeon gets
    // its own seed below.
    level.encounter =
        game::EncounterGenerator().GenerateRandom(area.get(), std::make_shared<engine::SeededRandom>(5));
    ASSERT_NE(level.encounter.DungeonFlow, nullptr);
    dungeon->flow = level.encounter.DungeonFlow;
    dungeon->seed = 5;
    // Subscribed before generation starts, so that the Complete status cannot be missed; the other
    // statuses are ignored.
    dungeon->SubscribeStatus([generator](platform::DungeonGenerator&, platform::GenerationStatus status) {
        if (status == platform::GenerationStatus::Complete) generator->GenerateNavmesh();
    });

    // A fatal assertion in a helper returns from the helper alone, so this wrapper is what stops
    // the test when generation fails.
    ASSERT_NO_FATAL_FAILURE(content.Generate(world));

    std::map<int, int> perTeam;
    std::vector<game::CharacterControl*> characters;
    engine::Object::FindObjectsOfType(characters, true);
    for (const game::CharacterControl* character : characters) {
        ++perTeam[character->StaticFields.Team];
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(character->transform().position(), hit, 0.3f, 1))
            << "on the baked mesh";
    }
    const game::UnitTeamMap& teams = *level.encounter.Teams;
    ASSERT_TRUE(teams.contains(game::UnitTeams::Primary) && teams.contains(game::UnitTeams::Secondary));
    EXPECT_EQ(perTeam[1], teams.at(game::UnitTeams::Primary).Limit);
    EXPECT_EQ(perTeam[2], teams.at(game::UnitTeams::Secondary).Limit);
    // Without these two checks a limit of 0 and an empty team would satisfy the equalities above.
    EXPECT_GT(perTeam[1], 0);
    EXPECT_GT(perTeam[2], 0);
    EXPECT_THAT(world.log().Errors(), testing::IsEmpty());

    const game::PlayerStartBoundsPositon* box = game::PlayerStartBoundsPositon::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->LookTarget.Get(), nullptr);
    for (int i = 0; i < 10; ++i) {
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(box->SamplePosition(), hit, 3.0f, 1));
        // The point is lifted by 0.1 m so that one lying exactly on the bottom face of the tile's
        // bounds is tested clearly inside: a floor at 0 is checked at 0.1.
        EXPECT_TRUE(dungeon->tiles().front().Get()->placementBounds().Contains(
            hit.position + engine::Vector3{0.0f, 0.1f, 0.0f}))
            << "in the entrance";
    }
    const game::PlayerStartPositon* start = game::PlayerStartPositon::Instance();
    const game::PlayerDeathPositon* death = game::PlayerDeathPositon::Instance();
    ASSERT_TRUE(start != nullptr && death != nullptr);
    EXPECT_TRUE(start->LookTarget.Get() != nullptr && death->LookTarget.Get() != nullptr);
}

}  // namespace
}  // namespace test
