/*
 * Checks which navigation surfaces a level generator has baked and how it drives the dungeon
 * generator beside it. GenerateNavmesh picks a root, passes it to the baker and lets the baker
 * build the surfaces below it; the tests read the result from the baker's root, the surfaces' data
 * instances and samples of the shared navigation mesh. Floors lie at separate x or z ranges, so
 * one sample point tells which surface supplied the ground. The last test leaves baking aside and
 * follows the generation status.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/world/LevelGenerator.h"
#include "game/world/NavmeshBaker.h"
#include "game/world/NavmeshRoot.h"
#include "platform/dungeon/DungeonFlow.h"
#include "tests/game/world/NavTestLevel.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using worldtest::AddFloor;
using worldtest::OnMesh;

// A generator object (dungeon generator, baker, level generator) whose level root carries a navigation
// surface over a floor at x 0..10.
class GeneratorBake : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& object = world.Spawn("Generator");
        dungeon = object.AddComponent<platform::DungeonGenerator>();
        baker = object.AddComponent<NavmeshBaker>();
        generator = object.AddComponent<LevelGenerator>();
        // The baker is assigned by hand, so a test can take it away again to see the generator
        // work without one.
        generator->NavmeshBaker = baker;
        levelRoot = &world.Spawn("Dungeon");
        levelRoot->transform().SetParent(&object.transform());
        levelSurface = levelRoot->AddComponent<engine::NavMeshSurface>();
        AddFloor(*levelRoot, "Floor", 0, 0, 10, 10);
        // This stands in for a finished generation: the root is set directly, so the bake tests
        // need not run the dungeon generator.
        dungeon->root = levelRoot;
    }

    test::TestWorld world;
    platform::DungeonGenerator* dungeon = nullptr;
    NavmeshBaker* baker = nullptr;
    LevelGenerator* generator = nullptr;
    engine::GameObject* levelRoot = nullptr;
    engine::NavMeshSurface* levelSurface = nullptr;
};

TEST_F(GeneratorBake, WithoutANavmeshRootBakesTheSurfacesUnderTheGeneratedLevelsRoot) {
    generator->GenerateNavmesh();
    EXPECT_EQ(baker->Root.Get(), levelRoot);
    EXPECT_TRUE(levelSurface->dataInstance().valid());
    EXPECT_TRUE(OnMesh({5, 0, 5}));
}

TEST_F(GeneratorBake, ANavmeshRootInTheSceneIsBakedInsteadOfTheGeneratedRoot) {
    // This root is not a child of the generator's object, so it is its NavmeshRoot component that
    // makes it the choice.
    engine::GameObject& sceneRoot = world.Spawn("Scene navigation");
    sceneRoot.AddComponent<NavmeshRoot>();
    sceneRoot.AddComponent<engine::NavMeshSurface>();
    AddFloor(sceneRoot, "Yard", 20, 0, 30, 10);

    generator->GenerateNavmesh();
    EXPECT_EQ(baker->Root.Get(), &sceneRoot);
    EXPECT_TRUE(OnMesh({25, 0, 5}));
    // The level's own floor is still in the world, but its surface is not under the chosen root
    // and so adds no ground.
    EXPECT_FALSE(OnMesh({5, 0, 5}));
}

TEST_F(GeneratorBake, ClearTakesThePreviousRootsDataOutBeforeTheNextRootIsBaked) {
    generator->GenerateNavmesh();
    ASSERT_TRUE(OnMesh({5, 0, 5}));
    engine::GameObject& sceneRoot = world.Spawn("Scene navigation");
    sceneRoot.AddComponent<NavmeshRoot>();
    sceneRoot.AddComponent<engine::NavMeshSurface>();
    AddFloor(sceneRoot, "Yard", 20, 0, 30, 10);

    generator->GenerateNavmesh();
    // The floor at x 0..10 still stands, so the sample can fail only because the first bake's data
    // was taken out.
    EXPECT_FALSE(OnMesh({5, 0, 5}));
    EXPECT_TRUE(OnMesh({25, 0, 5}));
}

TEST_F(GeneratorBake, ADisabledSurfaceIsClearedButNotRebuilt) {
    // The annex's floors are on a layer only its own surface bakes.
    constexpr int kAnnexLayer = 8;
    // The two masks are complements: the level surface takes all layers but 8 and the annex
    // surface takes layer 8 alone. A sample at z 25 can then succeed only through the annex
    // surface.
    levelSurface->layerMask = ~(1 << kAnnexLayer);
    engine::GameObject& annex = world.Spawn("Annex");
    annex.transform().SetParent(&levelRoot->transform());
    auto* annexSurface = annex.AddComponent<engine::NavMeshSurface>();
    annexSurface->layerMask = 1 << kAnnexLayer;
    AddFloor(annex, "Annex floor", 0, 20, 10, 30).SetLayer(kAnnexLayer);
    generator->GenerateNavmesh();
    ASSERT_TRUE(OnMesh({5, 0, 25}));
    const engine::NavMeshData before = annexSurface->navMeshData();

    annexSurface->SetEnabled(false);
    // The new floor changes what a rebuild would collect, so finding the same baked data
    // afterwards shows that the disabled surface was not built again.
    AddFloor(annex, "Annex extension", 0, 30, 10, 40).SetLayer(kAnnexLayer);
    generator->GenerateNavmesh();

    EXPECT_FALSE(annexSurface->dataInstance().valid());
    EXPECT_EQ(annexSurface->navMeshData().baked(), before.baked());
    EXPECT_FALSE(OnMesh({5, 0, 25}));
    EXPECT_TRUE(OnMesh({5, 0, 5}));
}

TEST_F(GeneratorBake, WithoutABakerNothingIsBakedAndTheLogSaysSo) {
    generator->NavmeshBaker.Reset();
    generator->GenerateNavmesh();
    EXPECT_FALSE(levelSurface->dataInstance().valid());
    EXPECT_THAT(world.log().Warnings(), testing::Contains(HasSubstr("no NavmeshBaker")));
}

TEST_F(GeneratorBake, RecordsTheDungeonGeneratorsStatusAndGeneratesOnlyWhenActive) {
    // The flow has one tile and a main path of exactly one tile, so generation can finish within a
    // few steps.
    dungeon->flow = platform::DungeonFlow::FromText(
        R"({"tiles": [{"name": "Hall", "bounds": {"center": {"x": 0, "y": 1, "z": 0},
                                               "size": {"x": 4, "y": 2, "z": 4}}}],
            "mainPathTiles": ["Hall"], "mainPathLength": {"min": 1, "max": 1}})",
        "one-tile flow");
    ASSERT_NE(dungeon->flow, nullptr);
    generator->GenerateRandom();
    EXPECT_EQ(generator->Status, dungeon->status());
    world.Steps(5);
    // The status was compared right after the call as well, so the recorded value has to follow
    // later changes and not just the first one.
    EXPECT_EQ(generator->Status, platform::GenerationStatus::Complete);

    generator->gameObject().SetActive(false);
    // Clearing puts the status back to NotStarted; without this the Complete of the first run
    // would hide whether a second run had begun.
    dungeon->Clear();
    generator->GenerateRandom();
    EXPECT_EQ(dungeon->status(), platform::GenerationStatus::NotStarted);
    EXPECT_THAT(world.log().Warnings(), testing::Contains(HasSubstr("inactive")));
}

}  // namespace
}  // namespace game
