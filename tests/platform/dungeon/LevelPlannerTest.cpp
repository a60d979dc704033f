/*
 * Tests the planner and the reading of flow files on plain data, without a world. A flow lists
 * tiles with their doorways; the planner lays out a main path from a seed and then adds branches,
 * giving each tile a position and a number of quarter turns. The tests check the geometry of many
 * plans, and then that a faulty flow gives one clear message while its usable part is kept.
 */
#include "platform/dungeon/LevelPlanner.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "tests/platform/dungeon/DungeonTestData.h"

namespace {

using platform::DungeonFlow;
using platform::LevelPlan;
using platform::LevelPlanner;
using platform::PlannedTile;
using platform::RotateYaw;
using ::testing::HasSubstr;

class LevelPlannerTest : public ::testing::Test {
protected:
    // Branches are planned only after the main path fits; if it does not, the result is empty. The
    // plan is copied into the result because the planner ends with this call.
    std::optional<LevelPlan> Plan(const DungeonFlow& flow, int seed) {
        LevelPlanner planner(flow, seed);
        if (!planner.PlanMainPath()) return std::nullopt;
        planner.PlanBranches();
        return planner.plan();
    }

    dungeontest::ContentDirScope content;
    engine::ScopedLogCapture log;
    // Has to come after the two members above: loading needs the content folder already switched,
    // and the log capture then also covers this load. A message from it would upset the tests that
    // expect exactly one problem.
    std::shared_ptr<DungeonFlow> flow = dungeontest::LoadFlow("Dungeon/RoomsFlow");
};

TEST_F(LevelPlannerTest, SameFlowAndSeedGiveTheSamePlan) {
    ASSERT_TRUE(flow);
    // Collects how many tiles each plan has. At least two different counts among the five seeds
    // show that the seed has an effect, which equal repeats alone would not.
    std::set<std::size_t> sizes;
    for (int seed : {1, 2, 3, -77, 123456}) {
        const std::optional<LevelPlan> first = Plan(*flow, seed);
        ASSERT_TRUE(first);
        EXPECT_EQ(Plan(*flow, seed)->tiles, first->tiles) << "seed " << seed;
        sizes.insert(first->tiles.size());
    }
    EXPECT_GT(sizes.size(), 1u) << "different seeds should not all give one layout";
}

TEST_F(LevelPlannerTest, TilesMeetAtTheirDoorwaysAndNeverOverlap) {
    ASSERT_TRUE(flow);
    for (int seed = 0; seed < 40; ++seed) {
        const std::optional<LevelPlan> plan = Plan(*flow, seed);
        ASSERT_TRUE(plan) << "seed " << seed;
        const auto& tiles = plan->tiles;
        ASSERT_GE(plan->mainPathLength, 6);
        ASSERT_LE(plan->mainPathLength, 8);
        EXPECT_EQ(flow->tiles()[tiles[plan->mainPathLength - 1].flowTile].name, "Exit");
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const PlannedTile& tile = tiles[i];
            // The main path fills the front of the list with a negative branch number, and the
            // branch tiles follow. With a length of 6, tiles 0 to 5 are the main path.
            EXPECT_EQ(tile.branch < 0, static_cast<int>(i) < plan->mainPathLength);
            for (std::size_t d = 0; d < tile.connections.size(); ++d) {
                const auto connection = tile.connections[d];
                // A negative tile number marks a doorway that leads nowhere.
                if (connection.tile < 0) continue;
                const PlannedTile& other = tiles[connection.tile];
                EXPECT_EQ(other.connections[connection.doorway].tile, static_cast<int>(i));
                const DungeonFlow::Doorway& mine = flow->tiles()[tile.flowTile].doorways[d];
                const DungeonFlow::Doorway& theirs =
                    flow->tiles()[other.flowTile].doorways[connection.doorway];
                // A doorway's position is local to its tile, so it is turned by the tile's quarter
                // turns and then moved by the tile's position. Both sides must land on the same
                // point.
                EXPECT_EQ(tile.position + RotateYaw(mine.position, tile.yawSteps),
                          other.position + RotateYaw(theirs.position, other.yawSteps));
                // Facings count quarter turns, and the added 2 is a half turn, as joined doorways
                // look at each other. Facing 1 on a tile turned by 3 gives (1 + 3 + 2) % 4 = 2,
                // which matches facing 0 on a tile turned by 2.
                EXPECT_EQ((mine.facing + tile.yawSteps + 2) % 4, (theirs.facing + other.yawSteps) % 4);
            }
            for (std::size_t j = 0; j < i; ++j) {
                const engine::Vector3 gap = tile.bounds.center - tiles[j].bounds.center;
                const engine::Vector3 reach = tile.bounds.extents + tiles[j].bounds.extents;
                // Boxes overlap only if they do so on all three axes. The slack of 0.01 lets
                // neighbours share a wall: with half-widths of 2 and centres 4 apart, 4 < 3.99 is
                // false.
                const bool overlap = std::fabs(gap.x) < reach.x - 0.01f &&
                                     std::fabs(gap.y) < reach.y - 0.01f && std::fabs(gap.z) < reach.z - 0.01f;
                EXPECT_FALSE(overlap) << "seed " << seed << ": tiles " << j << " and " << i;
            }
        }
    }
}

TEST_F(LevelPlannerTest, QuarterTurnsAgreeWithTheEnginesRotations) {
    for (int steps = 0; steps < 4; ++steps) {
        const engine::Quaternion yaw =
            engine::Quaternion::Euler(0.0f, 90.0f * static_cast<float>(steps), 0.0f);
        // Three different components make a swapped axis or a wrong sign show up.
        EXPECT_EQ(RotateYaw({1, 2, 3}, steps), yaw * engine::Vector3(1, 2, 3)) << steps;
    }
}

TEST_F(LevelPlannerTest, FlowWhoseDoorwaysNeverMatchFailsAfterItsAttempts) {
    std::shared_ptr<DungeonFlow> impossible = dungeontest::LoadFlow("Dungeon/ImpossibleFlow");
    ASSERT_TRUE(impossible);
    LevelPlanner planner(*impossible, 9);
    EXPECT_FALSE(planner.PlanMainPath());
    EXPECT_EQ(planner.attempts(), 5);
    // A failed plan is left empty, so no half-built path from the last attempt remains.
    EXPECT_TRUE(planner.plan().tiles.empty());
}

// Faults in a flow file: each is reported naming the file and the field, and the rest is used.
struct FlowFault {
    const char* label;
    std::string json;
    const char* message;
};

// Builds on the planner fixture for its log capture and its content folder.
class FlowFileFaults : public LevelPlannerTest, public ::testing::WithParamInterface<FlowFault> {};

// A faultless tile, a cube of side 4 with its doorway in the middle of the +z side. Most cases add
// a single fault around it, so that just this fault is reported.
const char* kHall = R"({"name": "Hall", "bounds": {"size": {"x": 4, "y": 4, "z": 4}},
    "doorways": [{"position": {"x": 0, "y": 0, "z": 2}, "direction": {"x": 0, "y": 0, "z": 1}}]})";

TEST_P(FlowFileFaults, AreReportedAndLeftOut) {
    const std::shared_ptr<DungeonFlow> read = DungeonFlow::FromText(GetParam().json, "Flows/Test");
    ASSERT_TRUE(read);
    // Faults may be logged as errors or as warnings, so both are joined. Exactly one entry is
    // allowed in total, which also catches a fault reported twice.
    std::vector<std::string> problems = log.Errors();
    for (const std::string& warning : log.Warnings())
        problems.push_back(warning);
    EXPECT_THAT(problems, ::testing::ElementsAre(HasSubstr(GetParam().message)));
    EXPECT_THAT(problems[0], HasSubstr("Flows/Test"));
    // Despite the fault, the main path keeps at least one tile, so the flow can still be used.
    EXPECT_FALSE(read->mainPathTiles().empty());
}

// Each label becomes part of a test name, so labels must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FlowFileFaults,
    ::testing::Values(
        FlowFault{"UnknownTileInAList",
                  std::string(R"({"tiles": [)") + kHall + R"(], "mainPathTiles": ["Hall", "Attic"]})",
                  "field 'mainPathTiles[1]': no tile is named 'Attic'"},
        FlowFault{"FlatTile",
                  std::string(R"({"tiles": [)") + kHall +
                      R"(, {"name": "Flat", "bounds": {"size": {"x": 4, "y": 0, "z": 4}}}],
                    "mainPathTiles": ["Hall"]})",
                  "the bounds' size must be above 0"},
        FlowFault{"UpwardDoorway",
                  R"({"tiles": [{"name": "Hall", "doorways": [{"direction": {"x": 0, "y": 1, "z": 0}}, {}]}],
                      "mainPathTiles": ["Hall"]})",
                  "field 'tiles[0].doorways[0].direction': the direction has no horizontal part"},
        FlowFault{"SlantedDoorway",
                  R"({"tiles": [{"name": "Hall", "doorways": [{"direction": {"x": 1, "y": 0, "z": 1}}]}],
                      "mainPathTiles": ["Hall"]})",
                  "snapped to the nearest"},
        FlowFault{"SecondTileOfOneName",
                  std::string(R"({"tiles": [)") + kHall + "," + kHall + R"(], "mainPathTiles": ["Hall"]})",
                  "a second tile is named 'Hall'"},
        FlowFault{
            "NoAttempts",
            std::string(R"({"tiles": [)") + kHall + R"(], "mainPathTiles": ["Hall"], "maxAttempts": 0})",
            "0 attempts is below 1; making 1"},
        FlowFault{"EmptyMainPathLength",
                  std::string(R"({"tiles": [)") + kHall +
                      R"(], "mainPathTiles": ["Hall"], "mainPathLength": {"min": 0, "max": 2}})",
                  "0..2 goes below 1; raising it to 1"},
        FlowFault{"MissingBlueprint",
                  R"({"tiles": [{"name": "Hall", "blueprint": "Dungeon/Nowhere", "doorways": [{}]}],
                      "mainPathTiles": ["Hall"]})",
                  "Dungeon/Nowhere"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LevelPlannerTest, FlowWithoutMainPathTilesIsRefused) {
    // The tile itself is valid but no list names it. Unlike the faults in the table, this leaves
    // nothing to build from, so the result is null and not a reduced flow.
    EXPECT_EQ(DungeonFlow::FromText(std::string(R"({"tiles": [)") + kHall + "]}", "Flows/Test"), nullptr);
    EXPECT_THAT(log.Errors(), ::testing::ElementsAre(HasSubstr("no tile is left for the main path")));
}

}  // namespace
