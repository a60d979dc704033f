#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"
#include "tests/game/world/ContentLevelGenerator.h"

namespace game {
namespace {

struct FlowCase {
    const char* name;
    const char* flow;
    int seed;
    int minTiles;
};

class DungeonContent : public ::testing::TestWithParam<FlowCase> {
protected:
    test::TestWorld world;
    test::ContentLevelGenerator content;
};

// The level generator of the content, generating and baking a flow of the content: every tile's middle lies
// on the navigation mesh at floor height, and the way there from the start tile is walkable.
TEST_P(DungeonContent, EveryTileOfAGeneratedLevelIsOnTheBakedMeshAndReachableFromTheStart) {
    platform::DungeonGenerator* dungeon = content.dungeon;
    ASSERT_NE(dungeon, nullptr);
    dungeon->flow = engine::Resources::Load<platform::DungeonFlow>(GetParam().flow);
    ASSERT_NE(dungeon->flow, nullptr);
    dungeon->seed = GetParam().seed;

    ASSERT_NO_FATAL_FAILURE(content.Generate(world));
    content.generator->GenerateNavmesh();
    ASSERT_GE(static_cast<int>(dungeon->tiles().size()), GetParam().minTiles);

    engine::Vector3 start;
    bool first = true;
    for (const engine::Handle<platform::Tile>& handle : dungeon->tiles()) {
        const platform::Tile* tile = handle.Get();
        ASSERT_NE(tile, nullptr);
        engine::Vector3 middle = tile->placementBounds().center;
        middle.y = 0.0f;
        engine::NavMeshHit hit;
        ASSERT_TRUE(engine::NavMesh::SamplePosition(middle, hit, 2.5f, 1))
            << tile->tileName() << " " << tile->index();
        EXPECT_NEAR(hit.position.y, 0.0f, 0.3f) << tile->tileName() << " " << tile->index();
        if (first) {
            start = hit.position;
            first = false;
            continue;
        }
        engine::NavMeshPath path;
        EXPECT_EQ(engine::NavMesh::CalculatePath(start, hit.position, 1, path), engine::PathStatus::Complete)
            << tile->tileName() << " " << tile->index();
    }
    // The tiles' spawners wait for a level to populate, and there is none here.
    EXPECT_THAT(world.log().Errors(), testing::Each(testing::HasSubstr("no level generator to wait for")));
}

INSTANTIATE_TEST_SUITE_P(Flows, DungeonContent,
                         ::testing::Values(FlowCase{"Camp", "Dungeon/Camp", 11, 5},
                                           FlowCase{"Ruins", "Dungeon/Ruins", 7, 7},
                                           FlowCase{"RuinsForty", "Dungeon/RuinsLarge", 3, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
