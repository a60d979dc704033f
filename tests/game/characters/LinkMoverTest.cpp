#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "game/characters/CharacterLinkMover.h"
#include "tests/game/characters/CharacterFixture.h"

namespace {

using game::OffMeshLinkMoveMethodEx;

engine::NavMeshBuildSource Floor(float minX, float maxX) {
    engine::NavMeshBuildSource box;
    box.transform = engine::Matrix4x4::Translate({(minX + maxX) * 0.5f, -0.25f, 0.0f});
    box.size = {maxX - minX, 0.5f, 8.0f};
    return box;
}

// Two platforms with a 3 m gap, joined by a jump link from (-2.5, 0, 0) to (2.5, 0, 0), and an agent
// carrying a link mover, heading across. Nothing but the link mover moves the body.
class LinkMoverTest : public test::CharacterFixture {
protected:
    void SetUp() override {
        const std::vector<engine::NavMeshBuildSource> floors{Floor(-12.0f, -1.5f), Floor(1.5f, 12.0f)};
        engine::NavMesh::AddNavMeshData(
            engine::NavMeshBuilder::BuildNavMeshData(engine::NavMeshBuildSettings{}, floors, "gap"));
        link = engine::NavMesh::AddLink({{-2.5f, 0, 0}, {2.5f, 0, 0}, 1.0f, true, engine::NavMesh::JumpArea});
        engine::GameObject& object = world.Spawn("Jumper");
        object.transform().SetPosition({-5.0f, 0.0f, 0.0f});
        object.SetActive(false);
        agent = object.AddComponent<engine::NavMeshAgent>();
        agent->updatePosition = false;  // as on a character: the agent plans, the body is moved for it
        mover = object.AddComponent<game::CharacterLinkMover>();
        mover->JumpStart.Subscribe([this](const engine::OffMeshLinkData&) { ++jumpStarts; });
        mover->JumpEnd.Subscribe([this](const engine::OffMeshLinkData&) { ++jumpEnds; });
    }
    void Go(OffMeshLinkMoveMethodEx method) {
        mover->m_Method = method;
        agent->gameObject().SetActive(true);
        Frame();
        ASSERT_TRUE(agent->SetDestination({8.0f, 0.0f, 0.0f}));
    }
    // Frames until the condition holds; the count, or -1 after the limit.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            highest = std::max(highest, agent->transform().position().y);
            if (done()) return frame;
        }
        return -1;
    }
    engine::NavMeshLinkInstance link;
    engine::NavMeshAgent* agent = nullptr;
    game::CharacterLinkMover* mover = nullptr;
    int jumpStarts = 0;
    int jumpEnds = 0;
    float highest = 0.0f;
};

struct MethodCase {
    const char* name;
    OffMeshLinkMoveMethodEx method;
    int jumpEvents;  // JumpStart raises; only the Curve raises them
};

class CrossingByMethod : public LinkMoverTest, public testing::WithParamInterface<MethodCase> {};

TEST_P(CrossingByMethod, TheBodyLandsAcrossTheGapAndTheAgentGoesOn) {
    Go(GetParam().method);
    mover->m_Curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    ASSERT_GT(FramesUntil([&] { return agent->isOnOffMeshLink(); }), 0);
    ASSERT_GT(FramesUntil([&] { return !agent->isOnOffMeshLink(); }), 0);
    // The arcs place the body one frame's step short of the end; the character's own movement lands it.
    EXPECT_LT(engine::Vector3::Distance(agent->transform().position(), {2.5f, 0.0f, 0.0f}), 0.5f);
    EXPECT_FALSE(mover->isConsumed);
    EXPECT_EQ(jumpStarts, GetParam().jumpEvents);
    if (GetParam().jumpEvents > 0)
        EXPECT_GT(jumpEnds, 0);
    else
        EXPECT_EQ(jumpEnds, 0);
    Frame();
    EXPECT_GT(agent->nextPosition().x, 2.5f);  // steering goes on from the link's end
}

INSTANTIATE_TEST_SUITE_P(Methods, CrossingByMethod,
                         testing::Values(MethodCase{"Teleport", OffMeshLinkMoveMethodEx::Teleport, 0},
                                         MethodCase{"NormalSpeed", OffMeshLinkMoveMethodEx::NormalSpeed, 0},
                                         MethodCase{"Parabola", OffMeshLinkMoveMethodEx::Parabola, 0},
                                         MethodCase{"Curve", OffMeshLinkMoveMethodEx::Curve, 1}),
                         [](const testing::TestParamInfo<MethodCase>& info) { return info.param.name; });

TEST_F(LinkMoverTest, AParabolaTakesHalfASecondAndPeaksTwoMetresUp) {
    Go(OffMeshLinkMoveMethodEx::Parabola);
    ASSERT_GT(FramesUntil([&] { return agent->isOnOffMeshLink(); }), 0);
    highest = 0.0f;
    const float started = engine::Time::time();
    ASSERT_GT(FramesUntil([&] { return !agent->isOnOffMeshLink(); }), 0);
    EXPECT_NEAR(engine::Time::time() - started, 0.5f, 2.5f * test::TestWorld::kFrame);
    EXPECT_NEAR(highest, 2.0f, 0.02f);
}

// As on a character: the agent plans and simulates, the body stays where the game puts it.
TEST_F(LinkMoverTest, ALinkReachedWithinTheCooldownIsSkippedWithTheBodyInPlace) {
    agent->updatePosition = false;
    Go(OffMeshLinkMoveMethodEx::Teleport);
    mover->NextJumpTime = engine::Time::time() + 100.0f;  // a crossing has just started
    ASSERT_GT(FramesUntil([&] { return agent->isOnOffMeshLink(); }), 0);
    Frame();
    EXPECT_TRUE(mover->isConsumed);
    EXPECT_FALSE(agent->isOnOffMeshLink());
    EXPECT_EQ(agent->transform().position(), engine::Vector3(-5.0f, 0.0f, 0.0f));
}

TEST_F(LinkMoverTest, TheNextCrossingWaitsThreeQuartersOfASecond) {
    Go(OffMeshLinkMoveMethodEx::Teleport);
    ASSERT_GT(FramesUntil([&] { return agent->isOnOffMeshLink(); }), 0);
    Frame();  // the watch sees the link in the next frame's routines and crosses
    EXPECT_FLOAT_EQ(mover->NextJumpTime, engine::Time::time() + 0.75f);
}

TEST_F(LinkMoverTest, AnAgentWithoutSpeedLandsAtOnceRatherThanHangingOverTheGap) {
    Go(OffMeshLinkMoveMethodEx::NormalSpeed);
    ASSERT_GT(FramesUntil([&] { return agent->isOnOffMeshLink(); }), 0);
    agent->speed = 0.0f;
    ASSERT_GT(FramesUntil([&] { return !agent->isOnOffMeshLink(); }, 5), 0);
    EXPECT_GT(agent->transform().position().x, 2.4f);
}

TEST_F(LinkMoverTest, TheWatchResumesWhenTheObjectIsActivatedAgain) {
    Go(OffMeshLinkMoveMethodEx::Teleport);
    agent->gameObject().SetActive(false);
    Frame();
    agent->gameObject().SetActive(true);
    ASSERT_TRUE(agent->SetDestination({8.0f, 0.0f, 0.0f}));
    ASSERT_GT(FramesUntil([&] { return agent->transform().position().x > 2.4f; }), 0);
    EXPECT_FALSE(agent->isOnOffMeshLink());
}

}  // namespace
