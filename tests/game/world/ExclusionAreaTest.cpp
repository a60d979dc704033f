/*
 * Tests that an exclusion area deactivates the childless transforms under a given root whose
 * positions lie in its box, and leaves the others alone. The fixture places pieces and areas by
 * hand for the exact cases; the last test repeats the check on a forest and a generated dungeon,
 * working out from the tiles' bounds which trees should be gone. In both, an area must have gone
 * through a world step before it is used.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/LevelMarkers.h"
#include "game/world/ExclusionArea.h"
#include "game/world/LevelGenerator.h"
#include "tests/game/world/ContentLevelGenerator.h"
#include "tests/support/TestWorld.h"

namespace test {
namespace {

class ExclusionAreaTest : public testing::Test {
protected:
    engine::GameObject& Piece(const char* name, engine::Vector3 at, engine::GameObject& parent) {
        engine::GameObject& piece = world.Spawn(name);
        piece.transform().SetParent(&parent.transform(), false);
        // Set after the parent, so that attaching the piece cannot change where it ends up.
        piece.transform().SetPosition(at);
        return piece;
    }
    // The collider is attached before the step, because the area looks for its box at start and
    // would not have one otherwise.
    game::ExclusionArea& Area(engine::Vector3 at, engine::Vector3 size) {
        engine::GameObject& object = world.Spawn("Area");
        object.transform().SetPosition(at);
        object.AddComponent<engine::BoxCollider>()->SetSize(size);
        auto* area = object.AddComponent<game::ExclusionArea>();
        world.Step();  // the box is taken at start
        return *area;
    }

    TestWorld world;
};

TEST_F(ExclusionAreaTest, HidesTheLeavesInsideItsBoxAndKeepsTheRest) {
    engine::GameObject& root = world.Spawn("Environment");
    engine::GameObject& inside = Piece("Inside", {1.0f, 0.5f, -1.0f}, root);
    engine::GameObject& outside = Piece("Outside", {4.0f, 0.5f, 0.0f}, root);
    engine::GameObject& above = Piece("Above", {0.0f, 5.0f, 0.0f}, root);
    engine::GameObject& group = Piece("Group", {0.0f, 0.5f, 0.0f}, root);
    engine::GameObject& groupInside = Piece("GroupInside", {-1.0f, 0.5f, 1.0f}, group);
    engine::GameObject& groupOutside = Piece("GroupOutside", {-5.0f, 0.5f, 1.0f}, group);

    // The box is centred at height 1 and reaches from -2 to 2 in x and z and from 0 to 2 in y.
    // Inside at (1, 0.5, -1) is in it, Outside misses by x = 4 and Above by y = 5.
    Area({0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f}).FindAndExclude(root.transform());

    EXPECT_FALSE(inside.activeSelf());
    EXPECT_FALSE(groupInside.activeSelf()) << "leaves deep under the root count";
    EXPECT_TRUE(group.activeSelf()) << "a transform with children stays, though inside";
    EXPECT_TRUE(root.activeSelf());
    EXPECT_TRUE(outside.activeSelf());
    EXPECT_TRUE(above.activeSelf()) << "the box is three-dimensional";
    EXPECT_TRUE(groupOutside.activeSelf());
}

TEST_F(ExclusionAreaTest, ALeafRootInsideIsHiddenAndAnInactiveBranchIsLeftAlone) {
    engine::GameObject& lone = world.Spawn("Lone");
    engine::GameObject& root = world.Spawn("Environment");
    engine::GameObject& branch = Piece("Branch", {0.0f, 0.0f, 0.0f}, root);
    engine::GameObject& leaf = Piece("Leaf", {0.5f, 0.0f, 0.0f}, branch);
    // Deactivating the branch leaves the leaf's own flag set, so activeSelf on the leaf still
    // shows whether the area touched it. Its position is within the box, so only the inactive
    // parent spares it.
    branch.SetActive(false);
    game::ExclusionArea& area = Area({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});

    area.FindAndExclude(lone.transform());
    area.FindAndExclude(root.transform());

    EXPECT_FALSE(lone.activeSelf()) << "the root itself is a leaf";
    EXPECT_TRUE(leaf.activeSelf()) << "only active transforms are examined";
}

TEST_F(ExclusionAreaTest, WithoutAnEnabledBoxNothingIsHiddenAndItSaysSo) {
    engine::GameObject& root = world.Spawn("Environment");
    engine::GameObject& origin = Piece("AtTheOrigin", {0.0f, 0.0f, 0.0f}, root);
    game::ExclusionArea& area = Area({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    // Switched off after start has already found it, so the enabled state has to be read when the
    // exclusion runs.
    area.BoxCollider()->SetEnabled(false);
    area.FindAndExclude(root.transform());

    engine::GameObject& bare = world.Spawn("Bare");
    auto* boxless = bare.AddComponent<game::ExclusionArea>();
    world.Step();
    boxless->FindAndExclude(root.transform());

    EXPECT_TRUE(origin.activeSelf());
    // Neither text contains the other, so each warning must come from its own case.
    EXPECT_THAT(world.log().Warnings(), testing::Contains(testing::HasSubstr("no enabled box collider")));
    EXPECT_THAT(world.log().Warnings(), testing::Contains(testing::HasSubstr("no box collider")));
}

// The forest level and a generated ruins level: the trees a tile stands on are hidden by its exclusion
// area, the others stay.
TEST(ForestContent, TheRuinsTilesHideTheTreesStandingOnThem) {
    TestWorld world;
    ContentLevelGenerator content;
    engine::GameObject* forest =
        engine::Blueprint::Instantiate("Levels/Forest", engine::Vector3::Zero(), engine::Quaternion());
    ASSERT_NE(forest, nullptr);
    game::EnvironmentContainer* environment = game::EnvironmentContainer::Instance();
    ASSERT_NE(environment, nullptr);
    platform::DungeonGenerator* dungeon = content.dungeon;
    ASSERT_NE(dungeon, nullptr);
    // Flow and seed have to be in place before Generate starts the generation.
    dungeon->flow = engine::Resources::Load<platform::DungeonFlow>("Dungeon/Ruins");
    dungeon->seed = 7;
    ASSERT_NO_FATAL_FAILURE(content.Generate(world));

    std::vector<game::ExclusionArea*> areas;
    dungeon->rootObject()->GetComponentsInChildren(areas);
    ASSERT_EQ(areas.size(), dungeon->tiles().size()) << "one area in every ruins tile";
    // Each area goes over the whole environment. A tree that an earlier area has hidden is
    // inactive by then and is passed over, so overlapping areas do no harm.
    for (const game::ExclusionArea* area : areas)
        area->FindAndExclude(environment->transform());

    int hidden = 0, kept = 0;
    std::vector<engine::MeshRenderer*> pieces;
    // The flag includes inactive objects. Without it the hidden trees would be missing from the
    // list and hidden would stay 0.
    environment->GetComponentsInChildren(pieces, true);
    for (const engine::MeshRenderer* piece : pieces) {
        const engine::GameObject& tree = piece->gameObject();
        if (tree.name() != "Tree") continue;
        bool onATile = false;
        for (const engine::Handle<platform::Tile>& tile : dungeon->tiles()) {
            engine::Bounds footprint = tile.Get()->placementBounds();
            // Stretches the copied bounds in height, so that in effect x and z decide whether a
            // tree stands on the tile.
            footprint.extents.y = 100.0f;
            onATile = onATile || footprint.Contains(tree.transform().position());
        }
        EXPECT_EQ(tree.activeSelf(), !onATile)
            << "tree at " << tree.transform().position().x << ", " << tree.transform().position().z;
        ++(tree.activeSelf() ? kept : hidden);
    }
    // Guards against a loop that checked nothing, for instance if no piece were named "Tree". The
    // next line makes sure that most of the forest survives.
    EXPECT_GT(hidden, 0);
    EXPECT_GT(kept, hidden);
}

}  // namespace
}  // namespace test
