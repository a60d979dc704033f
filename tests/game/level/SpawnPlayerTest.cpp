/*
 * Checks where a level puts the player when play begins, and what the level does to a freshly
 * generated scene. A test lays out floor, markers, targets or opponents first, because placement
 * happens inside the first Playing frame and reads the scene as it stands then. Results are read
 * back from the player's transform, the analytics texts, the warning log, and the centre and
 * points that the post-processor records. The fixtures stack: one sets up a zone and a player, one
 * adds a table of marker cases, one switches on random spawning with a fixed seed. The last two
 * tests call the post-processor directly and start no play.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/core/LayerMasks.h"
#include "game/core/Layers.h"
#include "game/core/LevelMarkers.h"
#include "game/world/ExclusionArea.h"
#include "game/world/LevelGenerator.h"
#include "game/world/NavmeshBaker.h"
#include "game/world/PlayerDeathPositon.h"
#include "game/world/PlayerStartBoundsPositon.h"
#include "game/world/PlayerStartPositon.h"
#include "platform/dungeon/DungeonGenerator.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/support/WalkableFloor.h"

namespace test {
namespace {

using game::GameStatus;
using testing::ElementsAre;

// The yaw of a transform's rotation, degrees in [0, 360).
float Yaw(const engine::Transform& t) {
    return t.eulerAngles().y;
}

// Distance on the ground plane. Height is left out, so a player resting slightly above the mesh is
// not counted as farther away: (3, 9, 4) is 5 from the origin.
float Horizontal(const engine::Vector3& a, const engine::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class PlayerPlacement : public LevelFixture {
protected:
    PlayerPlacement() {
        game::NameGameLayers();
        game::LayerMasks::Build();
        zone = std::make_shared<game::ZoneTemplate>();
        zone->Name = "Forest";
        // Marker tests turn this on later through the shared zone pointer; it has to be set before
        // Play().
        zone->StaticSpawn = false;
        level->SetCurrentZone(zone);
        player = &AddPlayer();
        // About 9.9 m from the centre on the ground and 4 m up. That is outside the 3 m and 5 m
        // limits used below, so a player that was never moved cannot pass as one placed near the
        // centre.
        player->transform().SetPosition({-7.0f, 4.0f, -7.0f});
    }

    // A walkable square from -half to half on x and z, at height 0.
    static void Floor(float half) { test::AddWalkableFloor(half); }

    engine::GameObject& Marker(engine::Vector3 at) {
        engine::GameObject& object = world.Spawn("Marker");
        object.transform().SetPosition(at);
        return object;
    }
    engine::GameObject& Target(engine::Vector3 at) {
        engine::GameObject& object = world.Spawn("Target");
        object.transform().SetPosition(at);
        return object;
    }
    // The frame in which play begins.
    void Play() {
        level->SetGameStatus(GameStatus::Playing);
        world.Step();
    }
    // Searches the whole event list on every call, so the result is a running total for the test:
    // a second placement reads as 2, not as 1 more since the last call.
    int Placements() const {
        const auto events = platform::Analytics::EventTexts();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [](const std::string& e) {
            return e.find("PlacePlayer") != std::string::npos;
        }));
    }

    std::shared_ptr<game::ZoneTemplate> zone;
    RecordingCharacter* player = nullptr;
};

// A start time of zero is what marks a level as not yet begun. The first Playing frame places the
// player and sets the time, and later frames leave the player alone until the time is zero again.
TEST_F(PlayerPlacement, HappensOnceInTheFirstPlayingFrameOfALevel) {
    Floor(10.0f);
    level->SetGameStatus(GameStatus::Market);
    world.Step();
    EXPECT_EQ(Placements(), 0) << "only in Playing";

    Play();
    EXPECT_EQ(Placements(), 1);
    EXPECT_THAT(platform::Analytics::EventTexts(), testing::Contains(testing::HasSubstr("Forest")));
    EXPECT_GT(level->levelState.StartTime, 0.0f);
    EXPECT_LT(Horizontal(player->transform().position(), {}), 3.0f) << "near the level's centre";
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.3f);

    // Moved by hand to a spot placement would not pick, so a repeated placement in the next three
    // frames would show as a jump back towards the centre.
    player->transform().SetPosition({5.0f, 0.0f, 5.0f});
    world.Steps(3);
    EXPECT_EQ(Placements(), 1);
    EXPECT_EQ(player->transform().position(), engine::Vector3(5.0f, 0.0f, 5.0f));

    // The status stays Playing here; clearing the start time alone is enough to get a second
    // placement.
    level->levelState.StartTime = 0.0f;  // the next level
    world.Step();
    EXPECT_EQ(Placements(), 2);
}

// No floor is laid and the zone is null, so the search has nothing to work with. The start time
// must be set all the same, since a level left at zero would try to place the player again on the
// next frame.
TEST_F(PlayerPlacement, WithNowhereWalkableThePlayerStaysAndPlayStillBegins) {
    level->SetCurrentZone(nullptr);
    Play();
    EXPECT_EQ(player->transform().position(), engine::Vector3(-7.0f, 4.0f, -7.0f));
    EXPECT_GT(level->levelState.StartTime, 0.0f);
    EXPECT_THAT(platform::Analytics::EventTexts(), testing::Contains(testing::HasSubstr("PlacePlayer")))
        << "sent with an empty zone name";
}

// Both halves are checked after a single frame: the camera must have lost its listener and the
// player must have gained one.
TEST_F(PlayerPlacement, TheListenerMovesFromTheMainCameraToThePlayer) {
    engine::GameObject& eye = world.Spawn("MainCamera");
    level->MainCamera = eye.AddComponent<engine::Camera>();
    eye.AddComponent<engine::AudioListener>();
    Play();
    EXPECT_EQ(eye.GetComponent<engine::AudioListener>(), nullptr);
    EXPECT_NE(player->GetComponent<engine::AudioListener>(), nullptr);
}

// The second argument of AddCharacter is the side. Side 0, the player's, gets a fixed range of 1,
// while sides 1 and 2 get a configured range chosen by the template's ExtraSpawnColliderRadius
// flag.
TEST_F(PlayerPlacement, OpponentsGetTheirAlertnessAndThePlayerSideOneMetre) {
    auto alarmed = std::make_shared<game::CharacterTemplate>();
    alarmed->ExtraSpawnColliderRadius = true;
    RecordingCharacter& companion = AddCharacter("Companion", 0, true);
    RecordingCharacter& calm = AddCharacter("Calm", 1, true);
    RecordingCharacter& watchful = AddCharacter("Watchful", 2, true);
    watchful.CharacterTemplate = alarmed;
    world.Step();  // they join their rosters
    Play();
    // Read from the configuration rather than written as numbers, so retuning the ranges does not
    // break the test.
    const auto& aggro = game::LevelController::Config().AggroConfig;
    EXPECT_EQ(companion.Fields.AggroRange, 1.0f);
    EXPECT_EQ(calm.Fields.AggroRange, aggro.AggroRangeDefault);
    EXPECT_EQ(watchful.Fields.AggroRange, aggro.AggroRangeAlarmed);
}

// One row of the marker table. With at least one marker, expected is the exact marker position;
// with none it is only the centre that the search should end near. The warns flag is set where the
// preferred marker is absent and something else is used.
struct StaticCase {
    const char* name;
    bool dead, deathMarker, startMarker;
    engine::Vector3 expected;
    bool warns;
};

class StaticPlacement : public PlayerPlacement, public testing::WithParamInterface<StaticCase> {};

// The death marker is preferred for a dead player and the start marker for a living one. In the
// row DeadWithoutDeathMarker the player is dead but only the start marker exists, so it lands on
// (4, 0, 4) and a warning is logged.
TEST_P(StaticPlacement, UsesTheMarkerOfTheWorldMapsStateFallingBackInTurn) {
    const StaticCase& c = GetParam();
    Floor(10.0f);
    zone->StaticSpawn = true;
    // Set before Play() because placement both reads this flag to choose the marker and clears it
    // afterwards.
    profile->WorldMap.IsDead = c.dead;
    engine::GameObject& target = Target({4.0f, 3.0f, 9.0f});
    if (c.deathMarker)
        Marker({-4.0f, 0.0f, 4.0f}).AddComponent<game::PlayerDeathPositon>()->LookTarget = &target;
    if (c.startMarker)
        Marker({4.0f, 0.0f, 4.0f}).AddComponent<game::PlayerStartPositon>()->LookTarget = &target;
    Play();
    // A marker position is taken over exactly, but a searched position depends on the mesh, so
    // that case allows 3 m.
    if (c.startMarker || c.deathMarker) {
        EXPECT_EQ(player->transform().position(), c.expected);
    } else {
        EXPECT_LT(Horizontal(player->transform().position(), c.expected), 3.0f);
    }
    // Works in both directions: an unexpected warning fails the test just as a missing one does.
    EXPECT_EQ(world.log().Warnings().empty(), !c.warns);
    EXPECT_FALSE(profile->WorldMap.IsDead) << "a dead player is revived where it is placed";
}

// The lambda turns the name field into the test name's suffix, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, StaticPlacement,
    testing::Values(StaticCase{"Alive", false, true, true, {4.0f, 0.0f, 4.0f}, false},
                    StaticCase{"Dead", true, true, true, {-4.0f, 0.0f, 4.0f}, false},
                    StaticCase{"DeadWithoutDeathMarker", true, false, true, {4.0f, 0.0f, 4.0f}, true},
                    StaticCase{"NoMarkerSearches", false, false, false, {0.0f, 0.0f, 0.0f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The target is 5 m ahead and 3 m up. Looking straight at it would pitch the player by about 31
// degrees, so the up vector shows that only the yaw follows the target.
TEST_F(PlayerPlacement, OnAStartMarkerThePlayerTurnsToItsTargetWithoutTilting) {
    Floor(10.0f);
    zone->StaticSpawn = true;
    engine::GameObject& target = Target({4.0f, 3.0f, 9.0f});  // straight ahead (+z) and above
    Marker({4.0f, 0.0f, 4.0f}).AddComponent<game::PlayerStartPositon>()->LookTarget = &target;
    // Starts turned a quarter away, so a final yaw of 0 can only come from placement.
    player->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    Play();
    EXPECT_NEAR(Yaw(player->transform()), 0.0f, 0.01f);
    EXPECT_EQ(player->transform().up(), engine::Vector3::Up());
}

class RandomPlacement : public PlayerPlacement {
protected:
    RandomPlacement() {
        zone->RandomSpawn = true;
        // The seed is fixed so that the ring test can replay the same number sequence and count
        // the draws.
        level->Rnd = std::make_shared<engine::SeededRandom>(8);
    }
    // A perception sphere of an opponent (a trigger on the AI layer).
    void Watcher(engine::Vector3 at, float radius) {
        engine::GameObject& object = world.Spawn("Watcher");
        object.transform().SetPosition(at);
        object.SetLayer(static_cast<int>(game::Layers::AI));
        auto* sphere = object.AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(true);
    }
};

// The centre is the mean of the opponent at (10, 0, 0) and the level centre at the origin, which
// gives (5, 0, 0). Six rings of ten points follow, with radii 60, 78, 96, 114, 132 and 150. All
// are refused, so the player ends up on the floor near that centre.
TEST_F(RandomPlacement, TheRingSearchTriesSixtyPointsAroundTheOpponentsThenFallsBackToTheCentre) {
    Floor(10.0f);
    AddCharacter("Opponent", 1, true).transform().SetPosition({10.0f, 0.0f, 0.0f});
    // The opponent has to join its roster before Play(), or it would not count towards the centre.
    world.Step();
    // The farthest ring point is at most 155 m from the origin, well within this radius.
    Watcher({0.0f, 0.0f, 0.0f}, 500.0f);  // every ring point is watched
    Play();

    const auto& placement = level->GeneratorPostProcessor;
    EXPECT_EQ(placement.spawnCenter, engine::Vector3(5.0f, 0.0f, 0.0f)) << "the level centre counts once";
    ASSERT_EQ(placement.spawnPoints.size(), 60u);
    for (std::size_t i = 0; i < 60; ++i) {
        // Integer division gives the ring index: point 37 is on ring 3, whose radius is 60 * 1.9 =
        // 114.
        const float ring = static_cast<float>(i / 10);
        EXPECT_NEAR(Horizontal(placement.spawnPoints[i], placement.spawnCenter), 60.0f * (1.0f + 0.3f * ring),
                    1e-3f);
    }
    // A second generator with the same seed skips six numbers. The next values agree only if the
    // level has drawn six as well, so a draw per point, or an extra one in the fallback, would
    // show up here.
    engine::SeededRandom replay(8);
    for (int ring = 0; ring < 6; ++ring)
        replay.NextDouble();
    EXPECT_EQ(level->Rnd->NextDouble(), replay.NextDouble()) << "one base angle per ring";
    EXPECT_LT(Horizontal(player->transform().position(), placement.spawnCenter), 5.0f)
        << "placed near the ring's centre";
}

// With no opponents the centre is the origin. The first ring, at 60 m, fits on a floor reaching 70
// m and lies far outside the 10 m watched sphere, so a point is accepted without any being
// recorded in spawnPoints.
TEST_F(RandomPlacement, AFreeRingPointOnTheMeshTakesThePlayerFacingTheCentre) {
    Floor(70.0f);
    Watcher({0.0f, 0.0f, 0.0f}, 10.0f);  // watched near the centre only
    Play();
    const auto& placement = level->GeneratorPostProcessor;
    EXPECT_TRUE(placement.spawnPoints.empty());
    EXPECT_NEAR(Horizontal(player->transform().position(), {}), 60.0f, 0.5f);
    const engine::Vector3 toCentre = (engine::Vector3() - player->transform().position()).Normalized();
    // The dot product of two unit vectors is 1 when they point the same way; this tolerance allows
    // about 2.5 degrees.
    EXPECT_NEAR(engine::Vector3::Dot(player->transform().forward(), toCentre), 1.0f, 1e-3f);
}

TEST_F(RandomPlacement, TheSpawnBoxGivesAPointInsideItFacingItsTarget) {
    Floor(30.0f);
    engine::GameObject& box = Marker({20.0f, 0.0f, 20.0f});
    // Half of 4 is 2, so a point may be up to 2 m from the marker on x and z; the checks add 0.01
    // for rounding.
    box.AddComponent<engine::BoxCollider>()->SetSize({4.0f, 0.0f, 4.0f});
    auto* marker = box.AddComponent<game::PlayerStartBoundsPositon>();
    engine::GameObject& target = Target({20.0f, 0.0f, 30.0f});
    marker->LookTarget = &target;
    Play();
    const engine::Vector3 at = player->transform().position();
    EXPECT_LE(std::abs(at.x - 20.0f), 2.01f);
    EXPECT_LE(std::abs(at.z - 20.0f), 2.01f);
    // DeltaAngle handles the wrap at 360, so a yaw of 350 counts as 10 degrees off. The worst spot
    // in the box is 2 m aside and 8 m short of the target, about 14 degrees, hence the limit of
    // 15.
    EXPECT_LT(std::abs(engine::Mathf::DeltaAngle(Yaw(player->transform()), 0.0f)), 15.0f) << "toward +z";
}

// The marker is at x = 200 while the floor ends at 10. Even though RandomSpawn is on, the presence
// of a spawn box rules out the ring search, so the fallback goes directly to the centre.
TEST_F(RandomPlacement, ASpawnBoxOffTheMeshFallsBackToTheLevelCentre) {
    Floor(10.0f);
    Marker({200.0f, 0.0f, 0.0f}).AddComponent<game::PlayerStartBoundsPositon>();
    Play();
    EXPECT_LT(Horizontal(player->transform().position(), {}), 5.0f);
    EXPECT_TRUE(level->GeneratorPostProcessor.spawnPoints.empty()) << "no ring search with a spawn box";
}

TEST_F(PlayerPlacement, TheGeneratedLevelsWalkableSurfacesAreBakedAfterGeneration) {
    engine::GameObject& root = world.Spawn("Dungeon");
    engine::GameObject& ground = world.Spawn("Ground");
    ground.transform().SetParent(&root.transform(), false);
    // Half the box's 0.5 m thickness below zero, which puts its top face at height 0, where the
    // mesh is sampled.
    ground.transform().SetPosition({0.0f, -0.25f, 0.0f});
    ground.AddComponent<engine::BoxCollider>()->SetSize({12.0f, 0.5f, 12.0f});
    engine::GameObject& generatorObject = world.Spawn("Generator");
    generatorObject.AddComponent<platform::DungeonGenerator>()->root = &root;
    auto* levelGenerator = generatorObject.AddComponent<game::LevelGenerator>();
    levelGenerator->NavmeshBaker = generatorObject.AddComponent<game::NavmeshBaker>();
    root.AddComponent<engine::NavMeshSurface>();
    level->Generator = levelGenerator;
    engine::NavMeshHit hit;
    // Sampled before the bake too, so that the later hit is known to come from PostProcess and not
    // from a mesh already there.
    ASSERT_FALSE(engine::NavMesh::SamplePosition({3.0f, 0.0f, 3.0f}, hit, 1.0f, 1));
    level->GeneratorPostProcessor.PostProcess(*level);
    EXPECT_TRUE(engine::NavMesh::SamplePosition({3.0f, 0.0f, 3.0f}, hit, 1.0f, 1));
}

// The environment pieces a generated tile's exclusion area covers are hidden after generation; the pieces
// outside it, and every piece when the scene has no environment container, stay.
TEST_F(PlayerPlacement, TheGeneratedLevelsExclusionAreasHideTheEnvironmentPiecesInside) {
    engine::GameObject& root = world.Spawn("Dungeon");
    engine::GameObject& tile = world.Spawn("Room");
    tile.transform().SetParent(&root.transform(), false);
    tile.transform().SetPosition({10.0f, 0.0f, 0.0f});
    // Centred on the tile at (10, 0, 0), the box spans x 7 to 13, y -2 to 2 and z -3 to 3. The
    // piece at (11, 1, 2) is therefore inside and the one at the origin's side is outside.
    tile.AddComponent<engine::BoxCollider>()->SetSize({6.0f, 4.0f, 6.0f});
    tile.AddComponent<game::ExclusionArea>();
    engine::GameObject& generatorObject = world.Spawn("Generator");
    generatorObject.AddComponent<platform::DungeonGenerator>()->root = &root;
    level->Generator = generatorObject.AddComponent<game::LevelGenerator>();
    engine::GameObject& environment = world.Spawn("Environment");
    auto Piece = [&](engine::Vector3 at) -> engine::GameObject& {
        engine::GameObject& piece = world.Spawn("Tree");
        piece.transform().SetParent(&environment.transform(), false);
        piece.transform().SetPosition(at);
        return piece;
    };
    engine::GameObject& inside = Piece({11.0f, 1.0f, 2.0f});
    engine::GameObject& outside = Piece({0.0f, 1.0f, 0.0f});
    world.Step();

    level->GeneratorPostProcessor.CullEnvironment(*level);
    EXPECT_TRUE(inside.activeSelf()) << "no environment container: nothing is culled";

    // Added only after the first cull, so the same scene is tested without a container and then
    // with one.
    environment.AddComponent<game::EnvironmentContainer>();
    level->GeneratorPostProcessor.GeneratorPostProcess(*level);
    EXPECT_FALSE(inside.activeSelf());
    EXPECT_TRUE(outside.activeSelf());
    // Pieces must be hidden one by one; switching off their shared parent would take the outside
    // piece away as well.
    EXPECT_TRUE(environment.activeSelf());
}

}  // namespace
}  // namespace test
