/*
 * Drives navigation agents over small baked meshes by stepping the runtime at a fixed rate, then
 * checks their places, paths and binding. A test adds its mesh first and spawns agents afterwards,
 * because an agent is expected to be on the mesh as soon as its component is added. It then sets a
 * destination and runs frames until a condition holds. The fixtures build on one another: an empty
 * world, a floor with a wall, and two platforms joined by a link. Crowd tests watch the closest
 * approach on the way, and repeat runs from a reset world must match exactly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "tests/engine/navigation/NavTestGeometry.h"

namespace engine {
namespace {

using navtest::Box;
using navtest::Floor;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Frame counts below are times at this step: 30 frames are half a second.
constexpr float kFrame = 1.0f / 60.0f;

class AgentWorld : public navtest::NavWorldTest {
protected:
    // The object is placed before the component is added, since the agent binds to the mesh under
    // it at that moment. Avoidance is switched off to keep lone agents on their planned path;
    // tests about crowds switch it back on.
    NavMeshAgent* Spawn(const Vector3& position, const std::string& name = "Agent") {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        NavMeshAgent* agent = object->AddComponent<NavMeshAgent>();
        agent->obstacleAvoidance = false;
        return agent;
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Runtime::Get().Step(kFrame);
    }
    // Steps until `done` holds or `limit` frames have run; the frames it took, or -1.
    template <class Done>
    static int StepUntil(Done done, int limit = 1200) {
        // The condition is tested after each step, so the least result is 1 and callers can take
        // anything above 0 as success. Because it runs every frame, callers also put checks and
        // measurements inside it.
        for (int frame = 1; frame <= limit; ++frame) {
            Runtime::Get().Step(kFrame);
            if (done()) return frame;
        }
        return -1;
    }
    // Makes a fresh world, lets `start` put agents in it, runs `frames` frames: where the agents end.
    template <class Start>
    static std::vector<Vector3> EndsOfARun(Start start, int frames) {
        // The reset drops whatever an earlier run left, the mesh included, so `start` has to add
        // its own. Positions are returned as values because the next run resets the world these
        // agents live in.
        Runtime::Get().Reset();
        const std::vector<NavMeshAgent*> agents = start();
        Frames(frames);
        std::vector<Vector3> at;
        for (const NavMeshAgent* agent : agents)
            at.push_back(agent->transform().position());
        return at;
    }
    static void ExpectTheSamePlaces(const std::vector<Vector3>& first, const std::vector<Vector3>& second) {
        ASSERT_EQ(first.size(), second.size());
        for (size_t i = 0; i < first.size(); ++i) {
            // Compares single floats, as Vector3 equality would let a small drift between runs
            // pass.
            EXPECT_EQ(first[i].x, second[i].x) << i;
            EXPECT_EQ(first[i].z, second[i].z) << i;
        }
    }
};

class AgentOnWalledFloor : public AgentWorld {
protected:
    void SetUp() override {
        AgentWorld::SetUp();
        // A floor 20 m square with a wall over x from -1 to 1 and z from -5 to 5. The way from one
        // side to the other leads through the 5 m strips beyond the wall's ends.
        NavMesh::AddNavMeshData(navtest::Bake({Floor(-10, -10, 10, 10), Box({0, 1, 0}, {2, 2, 10})}));
        agent = Spawn({-5, 0, 0});
        ASSERT_TRUE(agent->isOnNavMesh());
    }
    NavMeshAgent* agent = nullptr;
};

TEST_F(AgentOnWalledFloor, ReachesItsDestinationRoundTheWall) {
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // No frame has run yet: the path is complete when SetDestination returns.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->pathStatus(), PathStatus::Complete);
    const int frames = StepUntil([&] {
        const Vector3 p = agent->transform().position();
        EXPECT_FALSE(std::fabs(p.x) < 1.0f && std::fabs(p.z) < 5.0f)
            << "inside the wall at " << p.x << ", " << p.z;
        // Waiting for zero velocity as well makes sure that braking is over before the place is
        // measured.
        return agent->remainingDistance() < 0.01f && agent->velocity().Magnitude() == 0.0f;
    });
    ASSERT_GT(frames, 0);
    EXPECT_LT(Vector3::Distance(agent->transform().position(), {5, 0, 0}), 0.1f);
    // About 15 m at 3.5 m/s, with acceleration and braking.
    EXPECT_GT(frames, 4 * 60);
    // 15 m at 3.5 m/s take about 4.3 s, or 257 frames, so the lower bound of 240 catches an agent
    // that cuts through or goes too fast. The upper bound leaves room for speeding up and braking.
    EXPECT_LT(frames, 7 * 60);
}

TEST_F(AgentOnWalledFloor, SteersForTheNextCornerAndCountsTheRestOfThePath) {
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    const auto corners = agent->path().corners();
    // The start, at least one turn at the wall and the destination.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(Vector3::Distance(corners.front(), agent->transform().position()), 0.1f);
    // The first corner is the agent's own place, so the one to steer for is the second.
    EXPECT_EQ(agent->steeringTarget(), corners[1]);
    // Measured along the corners, so it is longer than the 10 m straight through the wall.
    EXPECT_NEAR(agent->remainingDistance(), navtest::Length(corners), 0.01f);
    Frames(30);
    // The corners are fetched again because the path has shortened as the agent walked; the
    // earlier list would be too long.
    EXPECT_NEAR(agent->remainingDistance(), navtest::Length(agent->path().corners()), 0.01f);
    EXPECT_GT(agent->velocity().Magnitude(), 1.0f);
    EXPECT_GT(Vector3::Dot(agent->velocity(), agent->steeringTarget() - agent->transform().position()), 0.0f);
}

TEST_F(AgentOnWalledFloor, StopsShortByTheStoppingDistance) {
    agent->stoppingDistance = 2.0f;
    ASSERT_TRUE(agent->SetDestination({-5, 0, 4}));
    // The remaining distance still counts to the destination, so it settles near 2 and never
    // reaches the 0.01 used elsewhere.
    ASSERT_GT(StepUntil([&] {
                  return agent->remainingDistance() <= 2.01f && agent->velocity().Magnitude() == 0.0f;
              }),
              0);
    EXPECT_NEAR(Vector3::Distance(agent->transform().position(), {-5, 0, 4}), 2.0f, 0.05f);
}

TEST_F(AgentOnWalledFloor, HoldsStillWhileStoppedAndKeepsThePath) {
    ASSERT_TRUE(agent->SetDestination({-5, 0, 8}));
    agent->isStopped = true;
    Frames(30);
    EXPECT_EQ(agent->transform().position(), Vector3(-5, 0, 0));
    EXPECT_TRUE(agent->hasPath());
    // Clearing the flag is enough to set off again, with no new SetDestination, because the path
    // was kept.
    agent->isStopped = false;
    Frames(30);
    EXPECT_GT(agent->transform().position().z, 0.5f);
}

TEST_F(AgentOnWalledFloor, ResetPathDropsThePathAndStops) {
    ASSERT_TRUE(agent->SetDestination({-5, 0, 8}));
    Frames(20);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_THAT(agent->path().corners(), IsEmpty());
    EXPECT_EQ(agent->pathStatus(), PathStatus::Invalid);
    const Vector3 at = agent->transform().position();
    Frames(10);
    // Already moving when the path is dropped, the agent must stop dead, without coasting.
    EXPECT_EQ(agent->transform().position(), at);
    EXPECT_EQ(agent->steeringTarget(), at);
    // An agent with no path also reports 0, so a small remaining distance does not by itself prove
    // arrival. Tests that wait for it check the position afterwards.
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(AgentOnWalledFloor, WithoutUpdatePositionOnlyTheSimulatedPositionMoves) {
    agent->updatePosition = false;
    ASSERT_TRUE(agent->SetDestination({-5, 0, 8}));
    Frames(30);
    EXPECT_EQ(agent->transform().position(), Vector3(-5, 0, 0));
    // The simulation has walked on while the object stayed behind; moving the object to match is
    // left to the caller.
    EXPECT_GT(agent->nextPosition().z, 0.5f);
    agent->SetNextPosition({-5, 0, 0.2f});
    EXPECT_LT(Vector3::Distance(agent->nextPosition(), {-5, 0, 0.2f}), 0.1f);
    // Pushed toward the wall, the simulated position stays on the mesh.
    agent->SetNextPosition({0, 0, 0.2f});
    // The wall's face is at x = -1 and the agent's radius of 0.5 m keeps its centre that far away,
    // hence -1.5.
    EXPECT_NEAR(agent->nextPosition().x, -1.5f, 0.1f);
}

TEST_F(AgentOnWalledFloor, FollowsItsObjectWhenOthersMoveIt) {
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // Moves the object directly, without Warp; the agent has to notice on its next step.
    agent->transform().SetPosition({6, 0, 4});
    Frames(1);
    EXPECT_LT(Vector3::Distance(agent->transform().position(), {6, 0, 4}), 0.2f);
    EXPECT_TRUE(agent->hasPath());
    // From (6, 0, 4) the destination is about 4.1 m away. A path still planned from the old place
    // would be over 10 m long.
    EXPECT_LT(agent->remainingDistance(), 5.0f);
}

TEST_F(AgentOnWalledFloor, BaseOffsetLiftsTheObjectAboveTheMesh) {
    agent->baseOffset = 1.0f;
    // Warp takes the object's position, offset included: y = 1 here stands for a point on the
    // floor at 0.
    agent->Warp({-5, 1, 0});
    ASSERT_TRUE(agent->SetDestination({-5, 0, 3}));
    Frames(10);
    EXPECT_NEAR(agent->transform().position().y, 1.0f, 0.1f);
    // The simulated position carries the offset too, so it can be compared with the object
    // directly.
    EXPECT_NEAR(agent->nextPosition().y, agent->transform().position().y, 1e-5f);
}

TEST_F(AgentOnWalledFloor, TurnsTowardItsVelocityAtTheAngularSpeed) {
    agent->angularSpeed = 90.0f;
    ASSERT_TRUE(agent->SetDestination({-9, 0, 0}));  // behind it: it faces +z
    Frames(30);
    const float turned = Quaternion::Angle(Quaternion::Identity(), agent->transform().rotation());
    // 90 degrees a second for half a second. The full turn to -x is 90 degrees, so the agent is
    // still turning when measured.
    EXPECT_NEAR(turned, 45.0f, 3.0f);
}

TEST_F(AgentOnWalledFloor, KeepsGoingWhenTheTileUnderItIsMadeAgain) {
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    Frames(30);
    // A link stored in the agent's tile makes that tile's Detour data again.
    const Vector3 at = agent->transform().position();
    NavMesh::AddLink({at + Vector3{0.0f, 0.0f, 0.1f}, at + Vector3{0.0f, 0.0f, 0.3f}, 0.0f, true, 0});
    ASSERT_GT(StepUntil([&] { return agent->remainingDistance() < 0.01f; }), 0);
    // Had the path been lost with the old tile, the wait above could end early, but the agent
    // would not be here.
    EXPECT_LT(Vector3::Distance(agent->transform().position(), {5, 0, 0}), 0.1f);
}

TEST_F(AgentOnWalledFloor, LosesTheMeshWhenItsDataIsRemoved) {
    NavMesh::RemoveAllNavMeshData();
    // The loss is looked for after a step has given the agent a chance to notice it.
    Frames(1);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
}

struct BindCase {
    const char* name;
    Vector3 start;
    // Expected both for a new agent and for one warped to `start`.
    bool onMesh;
    friend void PrintTo(const BindCase& c, std::ostream* out) { *out << c.name; }
};
// AgentOnWalledFloor is already a GoogleTest fixture, so just the parameter interface is mixed in;
// TestWithParam would bring a second Test base.
class AgentBinding : public AgentOnWalledFloor, public ::testing::WithParamInterface<BindCase> {};

TEST_P(AgentBinding, BindsWithinItsHeightOfTheMeshWhenEnabledOrWarped) {
    ScopedLogCapture log;
    NavMeshAgent* enabled = Spawn(GetParam().start, "Enabled");
    EXPECT_EQ(enabled->isOnNavMesh(), GetParam().onMesh);
    EXPECT_EQ(agent->Warp(GetParam().start), GetParam().onMesh);
    EXPECT_EQ(agent->isOnNavMesh(), GetParam().onMesh);
    // The object ends at the given place either way: a failed Warp still moves it, and a
    // successful one does not pull it down to the floor.
    EXPECT_EQ(agent->transform().position(), GetParam().start);
    // One warning from the new agent and one from the warped agent when neither finds a mesh.
    EXPECT_EQ(log.Warnings().size(), GetParam().onMesh ? 0u : 2u);
}

// The limit lies between 1.9 and 2.2 m above the floor, which brackets the agent's height from
// both sides.
INSTANTIATE_TEST_SUITE_P(Table, AgentBinding,
                         ::testing::Values(BindCase{"OnTheFloor", {3, 0, 7}, true},
                                           BindCase{"WithinItsHeight", {3, 1.9f, 7}, true},
                                           BindCase{"AboveItsHeight", {3, 2.2f, 7}, false},
                                           BindCase{"FarAway", {100, 0, 100}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgentOnWalledFloor, AnAgentOffTheMeshRefusesDestinationsUntilWarpedBack) {
    ScopedLogCapture log;
    EXPECT_FALSE(agent->Warp({100, 0, 100}));
    EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
    // In order: the failed Warp first, then the refused destination.
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("no navigation mesh"), HasSubstr("SetDestination")));
    Frames(5);
    EXPECT_EQ(agent->transform().position(), Vector3(100, 0, 100));
    EXPECT_TRUE(agent->Warp({-5, 0, 0}));
    EXPECT_TRUE(agent->SetDestination({5, 0, 0}));
}

TEST_F(AgentOnWalledFloor, WarpKeepsTheDestinationAndPlansFromTheNewPlace) {
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    ASSERT_TRUE(agent->Warp({5, 0, 6}));
    EXPECT_TRUE(agent->hasPath());
    // The new place is already beyond the wall, 6 m straight from the destination. No frame runs
    // in between, so Warp itself must have planned again.
    EXPECT_NEAR(agent->remainingDistance(), 6.0f, 0.1f);
}

// A behaviour that notes where its object stands in Update and in LateUpdate.
class PositionProbe final : public Behaviour {
public:
    void Update() override { atUpdate = transform().position(); }
    void LateUpdate() override { atLateUpdate = transform().position(); }
    Vector3 atUpdate, atLateUpdate;
};

TEST_F(AgentOnWalledFloor, MovesAfterUpdateAndBeforeLateUpdate) {
    PositionProbe* probe = agent->gameObject().AddComponent<PositionProbe>();
    ASSERT_TRUE(agent->SetDestination({-5, 0, 8}));
    Frames(1);
    // Update still sees the place from before the frame's move.
    EXPECT_EQ(probe->atUpdate, Vector3(-5, 0, 0));
    EXPECT_GT(probe->atLateUpdate.z, 0.0f);
    // LateUpdate sees the frame's final place, so code that follows an agent from there does not
    // lag behind it.
    EXPECT_EQ(probe->atLateUpdate, agent->transform().position());
}

TEST_F(AgentWorld, WalksToTheNearestReachablePointOfAPartialPath) {
    NavMesh::AddNavMeshData(navtest::Bake({Floor(-10, -5, 10, 5), Floor(14, -5, 24, 5)}));
    NavMeshAgent* agent = Spawn({0, 0, 0});
    // The destination is on the second platform, across a 4 m gap with no link.
    agent->SetDestination({19, 0, 0});
    EXPECT_EQ(agent->pathStatus(), PathStatus::Partial);
    ASSERT_GT(StepUntil([&] { return agent->remainingDistance() < 0.01f; }), 0);
    // The first platform ends at x = 10, less the radius of 0.5 m. The remaining distance runs to
    // the end of the partial path, so it still falls to 0.
    EXPECT_NEAR(agent->transform().position().x, 9.5f, 0.2f);
}

TEST_F(AgentWorld, KeepsToTheAreasOfItsMask) {
    NavMesh::AddNavMeshData(
        navtest::Bake({Floor(-12, -4, -2, 4), Floor(-2, -4, 2, 4, NavMesh::JumpArea), Floor(2, -4, 12, 4)}));
    NavMeshAgent* agent = Spawn({-8, 0, 0});
    // The mask has one bit per area. A value of 1 admits the plain floors alone, and 5 adds the
    // bit that opens the jump strip between them.
    agent->areaMask = 1;
    agent->SetDestination({8, 0, 0});
    EXPECT_EQ(agent->pathStatus(), PathStatus::Partial);
    agent->areaMask = 5;
    // Changing the mask is enough: the next step plans again to the same destination.
    Frames(1);
    EXPECT_EQ(agent->pathStatus(), PathStatus::Complete);
}

TEST_F(AgentWorld, AvoidingAgentsPassEachOtherWithoutOverlapping) {
    NavMesh::AddNavMeshData(navtest::Bake({Floor(-10, -4, 10, 4)}));
    NavMeshAgent* a = Spawn({-6, 0, 0}, "A");
    NavMeshAgent* b = Spawn({6, 0, 0}, "B");
    // The two walk straight at each other along z = 0, so without avoidance they would meet in the
    // middle.
    a->obstacleAvoidance = b->obstacleAvoidance = true;
    a->SetDestination({6, 0, 0});
    b->SetDestination({-6, 0, 0});
    // Starts above any distance possible on this floor, so the first frame replaces it.
    float closest = 100.0f;
    StepUntil([&] {
        closest =
            std::min(closest, navtest::Horizontal(a->transform().position(), b->transform().position()));
        // The result of the wait is not used; the distances to both goals below show whether the
        // agents arrived.
        return a->remainingDistance() < 0.01f && b->remainingDistance() < 0.01f;
    });
    EXPECT_GT(closest, 0.9f);  // two radii of 0.5 m
    EXPECT_LT(Vector3::Distance(a->transform().position(), {6, 0, 0}), 0.1f);
    EXPECT_LT(Vector3::Distance(b->transform().position(), {-6, 0, 0}), 0.1f);
}

struct CrowdCase {
    int rings;
    int perRing;
};
class CrowdsCrossing : public AgentWorld, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(CrowdsCrossing, AvoidEachOtherAndReachTheFarSide) {
    // Rings of agents 6 m round centres 24 m apart, on both sides of zero, each agent bound for the opposite
    // side of its ring: each ring meets in its middle. Four rings of ten have more agents about to meet at
    // once than sample in one frame.
    NavMesh::AddNavMeshData(navtest::Bake({Floor(-21, -21, 21, 21)}));
    const std::vector<Vector3> centres{{-12, 0, -12}, {12, 0, 12}, {-12, 0, 12}, {12, 0, -12}};
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> goals;
    for (int r = 0; r < GetParam().rings; ++r) {
        for (int i = 0; i < GetParam().perRing; ++i) {
            // An even share of the full circle, 2 pi radians. With twelve in a ring, i = 3 gives a
            // quarter turn: the agent starts 6 m along +z from its centre and is bound for 6 m
            // along -z.
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(GetParam().perRing);
            const Vector3 out = Vector3(std::cos(angle), 0, std::sin(angle)) * 6.0f;
            agents.push_back(Spawn(centres[static_cast<size_t>(r)] + out));
            agents.back()->obstacleAvoidance = true;
            goals.push_back(centres[static_cast<size_t>(r)] - out);
            agents.back()->SetDestination(goals.back());
        }
    }
    const size_t count = agents.size();
    float closest = 100.0f;
    const int frames = StepUntil([&] {
        for (size_t a = 0; a < count; ++a) {
            // Starting at a + 1 visits each pair once and never measures an agent against itself.
            // Forty agents make 780 pairs a frame.
            for (size_t b = a + 1; b < count; ++b) {
                closest = std::min(closest, navtest::Horizontal(agents[a]->transform().position(),
                                                                agents[b]->transform().position()));
            }
        }
        // All agents have to be near their goals in the same frame; one arriving early does not
        // end the run.
        return std::all_of(agents.begin(), agents.end(),
                           [](NavMeshAgent* agent) { return agent->remainingDistance() < 0.3f; });
    });
    EXPECT_GT(frames, 0);
    EXPECT_GT(closest, 0.8f);  // two radii of 0.5 m, less what one step of a crowd lets them touch
    for (size_t i = 0; i < count; ++i)
        EXPECT_LT(navtest::Horizontal(agents[i]->transform().position(), goals[i]), 0.5f) << i;
}

// Twelve agents in one ring, then forty in four.
INSTANTIATE_TEST_SUITE_P(Table, CrowdsCrossing, ::testing::Values(CrowdCase{1, 12}, CrowdCase{4, 10}));

TEST_F(AgentWorld, TheSameStartsGiveTheSameMovesEveryRun) {
    auto start = [&] {
        NavMesh::AddNavMeshData(navtest::Bake({Floor(-10, -10, 10, 10), Box({0, 1, 0}, {2, 2, 10})}));
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 6; ++i) {
            // Starts step up in z from -4 to 3.5 while the goals step down from 4 to -3.5, so the
            // agents' routes cross as they round the wall.
            agents.push_back(Spawn({-6.0f + 0.3f * i, 0, -4.0f + 1.5f * i}));
            agents.back()->obstacleAvoidance = true;
            agents.back()->SetDestination({6.0f, 0, 4.0f - 1.5f * i});
        }
        return agents;
    };
    // The two runs may be evaluated in either order, which does not matter because each begins
    // with its own reset.
    ExpectTheSamePlaces(EndsOfARun(start, 240), EndsOfARun(start, 240));
}

TEST_F(AgentWorld, ACrowdTakingTurnsAtAvoidingMovesTheSameAfterAReset) {
    // Two lines of forty agents walking head on into each other: more of them sample their velocities than
    // one frame allows, so they take turns, and a run stops while the turns are under way.
    auto start = [&] {
        NavMesh::AddNavMeshData(navtest::Bake({Floor(-21, -10, 21, 10)}));
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 80; ++i) {
            // Integer division pairs the agents: 0 and 1 share x = -19.5 and face each other at z
            // = -3 and 3, up to 78 and 79 at x = 19.5. Neighbours in a line stand 1 m apart, two
            // radii.
            const float x = -19.5f + static_cast<float>(i / 2);
            const float z = i % 2 == 0 ? -3.0f : 3.0f;
            agents.push_back(Spawn({x, 0, z}));
            agents.back()->obstacleAvoidance = true;
            agents.back()->SetDestination({x, 0, -z});
        }
        return agents;
    };
    // After 20 frames the turns are not finished, so the second run follows an interrupted one. A
    // leftover record of whose turn came next would change its moves.
    ExpectTheSamePlaces(EndsOfARun(start, 20), EndsOfARun(start, 20));
}

// Two platforms with a 3 m gap, joined by a link from (-2.5, 0, 0) to (2.5, 0, 0).
class AgentAtAGap : public AgentWorld {
protected:
    void SetUp() override {
        AgentWorld::SetUp();
        NavMesh::AddNavMeshData(navtest::Bake({Floor(-12, -4, -1.5f, 4), Floor(1.5f, -4, 12, 4)}));
        // The ends lie 1 m in from the platform edges, so they are still on the mesh after it is
        // trimmed by the agent's radius.
        link = NavMesh::AddLink({{-2.5f, 0, 0}, {2.5f, 0, 0}, 1.0f, true, NavMesh::JumpArea});
        // Spawned off the link's line, so the agent has to walk over to its start.
        agent = Spawn({-8, 0, 1});
        // The link has the jump area, so a mask without that bit would leave the far platform out
        // of reach.
        agent->areaMask = 5;
    }
    NavMeshLinkInstance link;
    NavMeshAgent* agent = nullptr;
};

TEST_F(AgentAtAGap, WaitsOnTheLinkUntilItIsCompletedThenGoesOn) {
    // Hands the crossing to the caller: the agent stops at the link until CompleteOffMeshLink is
    // called.
    agent->autoTraverseOffMeshLink = false;
    ASSERT_TRUE(agent->SetDestination({8, 0, 1}));
    EXPECT_FALSE(agent->isOnOffMeshLink());
    EXPECT_FALSE(agent->currentOffMeshLinkData().valid);
    ASSERT_GT(StepUntil([&] { return agent->isOnOffMeshLink(); }), 0);
    // Kept as a copy, because the end point is still needed after the agent has left the link.
    const OffMeshLinkData data = agent->currentOffMeshLinkData();
    EXPECT_TRUE(data.valid);
    EXPECT_TRUE(data.activated);
    EXPECT_LT(Vector3::Distance(data.startPos, {-2.5f, 0, 0}), 0.01f);
    EXPECT_LT(Vector3::Distance(data.endPos, {2.5f, 0, 0}), 0.01f);
    // The agent may take the link slightly before its exact start, hence the 0.11 m.
    EXPECT_LT(navtest::Horizontal(agent->transform().position(), data.startPos), 0.11f);

    const Vector3 waiting = agent->transform().position();
    Frames(30);
    EXPECT_TRUE(agent->isOnOffMeshLink());
    EXPECT_EQ(agent->transform().position(), waiting);
    EXPECT_EQ(agent->velocity(), Vector3::Zero());

    agent->CompleteOffMeshLink();
    EXPECT_FALSE(agent->isOnOffMeshLink());
    // Completing moves the object at once, with no frame in between.
    EXPECT_LT(Vector3::Distance(agent->transform().position(), data.endPos), 1e-4f);
    // The destination outlives the wait, so the agent walks on without being given it again.
    ASSERT_GT(StepUntil([&] { return agent->remainingDistance() < 0.01f; }), 0);
    EXPECT_LT(Vector3::Distance(agent->transform().position(), {8, 0, 1}), 0.1f);
}

TEST_F(AgentAtAGap, CrossesTheLinkByItselfWhenAllowed) {
    ASSERT_TRUE(agent->SetDestination({8, 0, 1}));
    bool wasOnLink = false;
    ASSERT_GT(StepUntil([&] {
                  // Gathered over all frames, as the crossing is finished by the time the agent
                  // arrives.
                  wasOnLink |= agent->isOnOffMeshLink();
                  return agent->remainingDistance() < 0.01f;
              }),
              0);
    EXPECT_TRUE(wasOnLink);
    EXPECT_LT(Vector3::Distance(agent->transform().position(), {8, 0, 1}), 0.1f);
}

TEST_F(AgentAtAGap, ALinkRemovedUnderTheAgentIsNoLongerActivatedButCanBeCompleted) {
    agent->autoTraverseOffMeshLink = false;
    agent->SetDestination({8, 0, 1});
    ASSERT_GT(StepUntil([&] { return agent->isOnOffMeshLink(); }), 0);
    NavMesh::RemoveLink(link);
    // The agent keeps its own account of the link it stands on: the data stays valid, and the
    // removal shows in `activated` alone.
    EXPECT_TRUE(agent->currentOffMeshLinkData().valid);
    EXPECT_FALSE(agent->currentOffMeshLinkData().activated);
    // Read before completing, since that takes the agent off the link.
    const Vector3 end = agent->currentOffMeshLinkData().endPos;
    agent->CompleteOffMeshLink();
    EXPECT_LT(Vector3::Distance(agent->transform().position(), end), 1e-4f);
    Frames(1);
    // After another step the agent must still be bound, now on the far platform.
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(AgentAtAGap, WarpLeavesTheLink) {
    agent->autoTraverseOffMeshLink = false;
    agent->SetDestination({8, 0, 1});
    ASSERT_GT(StepUntil([&] { return agent->isOnOffMeshLink(); }), 0);
    // The new place is beyond the gap, on the destination's side, so the path planned from it has
    // no need of the link.
    ASSERT_TRUE(agent->Warp({6, 0, 0}));
    EXPECT_FALSE(agent->isOnOffMeshLink());
    EXPECT_TRUE(agent->hasPath());
}

TEST_F(AgentAtAGap, AMaskWithoutTheLinkAreaStopsAtTheGap) {
    // Replaces the mask of 5 set by the fixture, which closes the link's area again.
    agent->areaMask = 1;
    agent->SetDestination({8, 0, 1});
    EXPECT_EQ(agent->pathStatus(), PathStatus::Partial);
}

}  // namespace
}  // namespace engine
