/*
 * Runs whole dungeon generations in a test world and checks the tiles, the status messages and the
 * frames they come in. Generate places the first tiles at once, and each world step carries the
 * work on until the status is Complete or Failed. The fixture's listener keeps each status with
 * its frame number, so tests can check order and timing together. Several tests call back into the
 * generator from a listener or in the middle of placing.
 */
#include "platform/dungeon/DungeonGenerator.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/platform/dungeon/DungeonTestData.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::DungeonGenerator;
using platform::GenerationStatus;
using platform::PostProcessPhase;
using platform::Tile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Where each tile stands and turns: the layout of a level, without object identities.
std::vector<std::string> Layout(const DungeonGenerator& generator) {
    std::vector<std::string> layout;
    for (const auto& handle : generator.tiles()) {
        const Tile& tile = *handle;
        const engine::Vector3 p = tile.transform().position();
        const engine::Vector3 e = tile.transform().eulerAngles();
        // Two decimals and whole degrees keep float noise from counting as a difference. The
        // positions are in world space, so two generators give equal layouts only when they stand
        // in the same place.
        layout.push_back(fmt::format("{} {:.2f},{:.2f},{:.2f} {:.0f}", tile.tileName(), p.x, p.y, p.z, e.y));
    }
    return layout;
}

class DungeonGeneratorTest : public ::testing::Test {
protected:
    DungeonGenerator& MakeGenerator(const char* flowPath = "Dungeon/RoomsFlow", int seed = 11) {
        DungeonGenerator& generator = world.Spawn<DungeonGenerator>("Generator");
        generator.flow = dungeontest::LoadFlow(flowPath);
        generator.seed = seed;
        // A small budget spreads the placing over several frames, which the tests that step into
        // the middle of it or measure its timing rely on.
        generator.tilesPerFrame = 3;
        return generator;
    }
    // Steps frames until the generator ends (at most `limit` frames).
    void RunToEnd(DungeonGenerator& generator, int limit = 30) {
        // The limit keeps a generator that never ends from hanging the test. Returning does not
        // mean success, so callers check the status afterwards.
        for (int i = 0; i < limit && generator.isGenerating(); ++i)
            world.Step();
    }
    void Record(DungeonGenerator& generator) {
        // Listeners are told in the order they subscribed, and the retry and clear tests depend on
        // it: they call this after adding their own listener. Statuses sent before this call are
        // not in the list.
        generator.SubscribeStatus([this](DungeonGenerator&, GenerationStatus status) {
            statuses.emplace_back(status, engine::Time::FrameCount());
        });
    }
    int Count(GenerationStatus wanted) const {
        return static_cast<int>(std::count_if(statuses.begin(), statuses.end(),
                                              [wanted](const auto& entry) { return entry.first == wanted; }));
    }
    std::vector<GenerationStatus> Statuses() const {
        std::vector<GenerationStatus> only;
        for (const auto& [status, frame] : statuses)
            only.push_back(status);
        return only;
    }

    // Members are built in this order and destroyed in reverse, so the content folder is switched
    // before the world exists and switched back once the world is gone.
    dungeontest::ContentDirScope content;
    test::TestWorld world;
    std::vector<std::pair<GenerationStatus, std::int64_t>> statuses;
};

TEST_F(DungeonGeneratorTest, SameSeedAndFlowBuildTheSameLevel) {
    DungeonGenerator& first = MakeGenerator("Dungeon/RoomsFlow", 5);
    DungeonGenerator& second = MakeGenerator("Dungeon/RoomsFlow", 5);
    first.Generate();
    second.Generate();
    // Both generators live in one world, so stepping for the first also drives the second. With
    // the same plan and tile budget they end in the same frame, which the check on the second
    // one's status confirms.
    RunToEnd(first);
    ASSERT_EQ(first.status(), GenerationStatus::Complete);
    ASSERT_EQ(second.status(), GenerationStatus::Complete);
    EXPECT_EQ(Layout(first), Layout(second));

    // Only the second is built again; the first keeps its level for the comparison. This guards
    // against a generator that ignores its seed.
    second.seed = 6;
    second.Generate();
    RunToEnd(second);
    EXPECT_NE(Layout(first), Layout(second));
}

TEST_F(DungeonGeneratorTest, PostProcessingAndCompleteComeInAFrameAfterTheLastTileIsPlaced) {
    DungeonGenerator& generator = MakeGenerator();
    Record(generator);
    world.Step();
    generator.Generate();
    // Generate itself already places tiles, so the current frame counts as a placement frame until
    // a later step changes the number of tiles.
    std::int64_t lastPlacement = engine::Time::FrameCount();
    std::size_t placed = generator.tiles().size();
    while (generator.isGenerating()) {
        world.Step();
        if (generator.tiles().size() != placed) {
            placed = generator.tiles().size();
            lastPlacement = engine::Time::FrameCount();
        }
    }
    EXPECT_THAT(Statuses(), ElementsAre(GenerationStatus::Initialising, GenerationStatus::MainPath,
                                        GenerationStatus::Branching, GenerationStatus::Placing,
                                        GenerationStatus::PostProcessing, GenerationStatus::Complete));
    EXPECT_GT(placed, 3u) << "the placing should take several frames at 3 tiles a frame";
    // Entries 4 and 5 are PostProcessing and Complete. If the last tile comes in frame n, both are
    // told in frame n + 1, which leaves the new objects a frame to start.
    EXPECT_EQ(statuses[4].second, lastPlacement + 1);
    EXPECT_EQ(statuses[5].second, lastPlacement + 1);
}

TEST_F(DungeonGeneratorTest, EveryPlacedObjectHasStartedWhenPostProcessingRuns) {
    DungeonGenerator& generator = MakeGenerator();
    std::size_t starts = 0;
    std::size_t rooms = 0;
    generator.RegisterPostProcessStep(
        [&](DungeonGenerator& g) {
            // Counted inside the step, not after the run: by then late starters would have caught
            // up and the test could not tell the difference.
            starts = world.Calls({"Start"}).size();
            for (const auto& tile : g.tiles())
                rooms += tile->tileName() == "Room" ? 1 : 0;
        },
        0, PostProcessPhase::BeforeBuiltInSteps);
    generator.Generate();
    RunToEnd(generator);
    EXPECT_GT(rooms, 0u);
    // One recorded Start for each "Room" tile. The check above that there are rooms keeps this
    // from passing as 0 == 0.
    EXPECT_EQ(starts, rooms);
}

TEST_F(DungeonGeneratorTest, PostProcessStepsRunByPhaseThenOrderAroundTheBuiltInSteps) {
    DungeonGenerator& generator = MakeGenerator();
    std::vector<std::string> calls;
    auto step = [&](std::string name) {
        // The name is captured by value because the step runs long after this call has returned;
        // the call list is captured by reference so that all steps write to the same one.
        return [&calls, name](DungeonGenerator& g) {
            const bool connected =
                g.tiles().front()->doorways().end() !=
                std::find_if(g.tiles().front()->doorways().begin(), g.tiles().front()->doorways().end(),
                             [](const platform::Doorway& d) { return bool(d.connected); });
            // "+" means the first tile has a connected doorway and the level bounds are not zero.
            // The built-in steps bring this about, so the suffix shows on which side of them a
            // step ran.
            calls.push_back(name +
                            (connected && g.levelBounds().size() != engine::Vector3::Zero() ? "+" : "-"));
        };
    };
    // Registered out of order on purpose. The phase counts before the order number, so -1000 in
    // the later phase still runs after 3 in the earlier one; the two steps with order 5 keep the
    // order they were registered in.
    generator.RegisterPostProcessStep(step("after 5"), 5, PostProcessPhase::AfterBuiltInSteps);
    generator.RegisterPostProcessStep(step("after -1000"), -1000, PostProcessPhase::AfterBuiltInSteps);
    generator.RegisterPostProcessStep(step("before 3"), 3, PostProcessPhase::BeforeBuiltInSteps);
    generator.RegisterPostProcessStep(step("before 0"), 0, PostProcessPhase::BeforeBuiltInSteps);
    const int dropped =
        generator.RegisterPostProcessStep(step("dropped"), 1, PostProcessPhase::BeforeBuiltInSteps);
    generator.RegisterPostProcessStep(step("after 5 too"), 5, PostProcessPhase::AfterBuiltInSteps);
    // Order 4 puts the throwing step between -1000 and 5, so seeing both "after 5" steps in the
    // list proves that the run goes on after an exception.
    generator.RegisterPostProcessStep([](DungeonGenerator&) { throw std::runtime_error("broken step"); }, 4,
                                      PostProcessPhase::AfterBuiltInSteps);
    EXPECT_TRUE(generator.UnregisterPostProcessStep(dropped));

    generator.Generate();
    RunToEnd(generator);
    EXPECT_EQ(generator.status(), GenerationStatus::Complete);
    EXPECT_THAT(calls, ElementsAre("before 0-", "before 3-", "after -1000+", "after 5+", "after 5 too+"));
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("threw: broken step; going on")));
}

TEST_F(DungeonGeneratorTest, PlacedTilesMatchTheirDoorwaysAndBounds) {
    DungeonGenerator& generator = MakeGenerator();
    generator.Generate();
    RunToEnd(generator);
    ASSERT_EQ(generator.status(), GenerationStatus::Complete);
    // Starts from the first tile's bounds and not from empty ones, which would pull the origin
    // into the union even if no tile reached it.
    engine::Bounds all = generator.tiles().front()->placementBounds();
    std::vector<const platform::Doorway*> used;
    for (std::size_t i = 0; i < generator.tiles().size(); ++i) {
        const Tile& tile = *generator.tiles()[i];
        EXPECT_EQ(tile.index(), static_cast<int>(i));
        EXPECT_TRUE(tile.transform().IsChildOf(generator.rootObject()->transform()));
        all.Encapsulate(tile.placementBounds());
        // The vector is reused for each tile, so the call has to replace its contents: doorways
        // left over from the previous tile would fail the check of the link back below.
        tile.GetUsedDoorways(used);
        EXPECT_FALSE(used.empty());
        for (const platform::Doorway* doorway : used) {
            // Follows the link to the neighbour's doorway and expects it to lead back here, at the
            // same point and facing the opposite way. A link set on one side only fails here.
            const platform::Doorway& back = doorway->connected->doorways()[doorway->connectedDoorway];
            EXPECT_EQ(back.connected.Get(), &tile);
            EXPECT_EQ(back.position, doorway->position);
            EXPECT_EQ(back.direction, -doorway->direction);
        }
    }
    EXPECT_EQ(generator.levelBounds(), all);
    EXPECT_EQ(generator.reportedCentre(), generator.rootObject()->transform().position());
    EXPECT_EQ(generator.rootObject()->transform().parent(), &generator.transform());
}

TEST_F(DungeonGeneratorTest, ImpossibleFlowFailsAfterItsAttemptsInALaterFrame) {
    DungeonGenerator& generator = MakeGenerator("Dungeon/ImpossibleFlow");
    Record(generator);
    world.Step();
    generator.Generate();
    const std::int64_t started = engine::Time::FrameCount();
    RunToEnd(generator);
    EXPECT_EQ(generator.status(), GenerationStatus::Failed);
    EXPECT_EQ(generator.attempts(), 5);
    // All five attempts are used up, yet the failure is told one frame after Generate and not from
    // inside it, so a caller can still subscribe or react.
    EXPECT_EQ(statuses.back().second, started + 1);
    EXPECT_TRUE(generator.tiles().empty());
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("did not fit in 5 attempts (seed 11)")));
}

TEST_F(DungeonGeneratorTest, GeneratorWithoutAFlowFails) {
    DungeonGenerator& generator = MakeGenerator();
    generator.flow = nullptr;
    generator.Generate();
    RunToEnd(generator);
    EXPECT_EQ(generator.status(), GenerationStatus::Failed);
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("no flow to generate from")));
}

TEST_F(DungeonGeneratorTest, RetryingOnFailureFromAListenerTakesOneFrameEachAndTellsNoStaleStatus) {
    DungeonGenerator& generator = MakeGenerator("Dungeon/ImpossibleFlow");
    int failures = 0;
    // This listener is subscribed before the recorder and restarts the generator inside the
    // callback. By the recorder's turn the failure is out of date, so it must not be passed on.
    generator.SubscribeStatus([&](DungeonGenerator& g, GenerationStatus status) {
        if (status != GenerationStatus::Failed) return;
        ++failures;
        g.Reset();
        g.seed += 1;
        g.Generate();
    });
    Record(generator);
    generator.Generate();
    // Each step brings one failure and one retry: seeds 11, 12, 13 and 14 fail, which leaves the
    // seed at 15 with a fifth generation under way. A retry that failed within the same frame
    // would loop inside the callback.
    world.Steps(4);
    EXPECT_EQ(failures, 4);
    EXPECT_EQ(generator.seed, 15);
    EXPECT_EQ(Count(GenerationStatus::Failed), 0)
        << "the second listener is never told of a failure the first one already retried";
}

TEST_F(DungeonGeneratorTest, ListenerMayClearTheLevelOnComplete) {
    DungeonGenerator& generator = MakeGenerator();
    generator.SubscribeStatus([](DungeonGenerator& g, GenerationStatus status) {
        // Clearing inside the callback changes the status before the recorder is told, so the
        // recorder gets NotStarted and never sees Complete.
        if (status == GenerationStatus::Complete) g.Clear();
    });
    Record(generator);
    generator.Generate();
    RunToEnd(generator);
    // Gives the tile objects removed by Clear a frame to go before the root's children are
    // counted. The root itself stays.
    world.Step();
    EXPECT_EQ(generator.status(), GenerationStatus::NotStarted);
    EXPECT_TRUE(generator.tiles().empty());
    EXPECT_EQ(generator.rootObject()->transform().childCount(), 0);
    EXPECT_EQ(Statuses().back(), GenerationStatus::NotStarted);
    EXPECT_EQ(Count(GenerationStatus::Complete), 0);
}

TEST_F(DungeonGeneratorTest, GenerateDuringPlacingStartsOverWithoutFinishingTheFirstLevel) {
    DungeonGenerator& generator = MakeGenerator();
    Record(generator);
    generator.Generate();
    world.Step();
    // The second call comes while the first level is partly built. The first must neither send
    // Complete nor leave objects behind, so the root's children have to match the tile list
    // exactly.
    generator.Generate();
    RunToEnd(generator);
    world.Step();
    EXPECT_EQ(Count(GenerationStatus::Complete), 1);
    EXPECT_EQ(generator.rootObject()->transform().childCount(), static_cast<int>(generator.tiles().size()));
}

TEST_F(DungeonGeneratorTest, ResetStopsButKeepsWhatWasPlaced) {
    DungeonGenerator& generator = MakeGenerator();
    generator.Generate();
    const std::size_t placed = generator.tiles().size();
    ASSERT_GT(placed, 0u);
    generator.Reset();
    // Five more frames would add tiles if the placing were still going on. Unlike Clear, Reset
    // leaves both the list and the objects as they are.
    world.Steps(5);
    EXPECT_EQ(generator.status(), GenerationStatus::NotStarted);
    EXPECT_EQ(generator.tiles().size(), placed);
    EXPECT_EQ(generator.rootObject()->transform().childCount(), static_cast<int>(placed));
}

TEST_F(DungeonGeneratorTest, InactiveGeneratorRefusesToGenerate) {
    DungeonGenerator& generator = MakeGenerator();
    generator.gameObject().SetActive(false);
    // Refused at once through the return value, and the status stays NotStarted; a missing flow,
    // in contrast, ends in Failed.
    EXPECT_FALSE(generator.Generate());
    EXPECT_EQ(generator.status(), GenerationStatus::NotStarted);
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("inactive")));
}

TEST_F(DungeonGeneratorTest, TileWithoutBlueprintIsStoodInForByAnEmptyObject) {
    DungeonGenerator& generator = MakeGenerator();
    generator.Generate();
    RunToEnd(generator);
    const auto exit = std::find_if(generator.tiles().begin(), generator.tiles().end(),
                                   [](const auto& tile) { return tile->tileName() == "Exit"; });
    ASSERT_NE(exit, generator.tiles().end());
    // The object takes the tile's name, and having no children shows that no blueprint was built
    // under it.
    EXPECT_EQ((*exit)->gameObject().name(), "Exit");
    EXPECT_EQ((*exit)->transform().childCount(), 0);
}

}  // namespace
