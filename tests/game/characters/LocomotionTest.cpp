/*
 * Runs characters frame by frame in a test world and checks how fast they turn, where root motion
 * and destinations take them, and how touches, keys and gamepad sticks become a walk or a look.
 * The rotation tests set a move vector and time stamps, then read the yaw after a frame of known
 * length. The movement tests first lay a 10 by 10 m floor as navigation mesh, and the input tests
 * build on that setup with a scripted input source. Each fixture runs a first frame before a test
 * changes state, so the checks see only what follows.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Layers.h"
#include "tests/game/characters/CharacterFixture.h"

namespace {

float Yaw(const game::CharacterControl& c) {
    return c.transform().rotation().EulerAngles().y;
}

// Rotation.
class RotationTest : public test::CharacterFixture {
protected:
    // The walker starts at yaw 0 and is asked to face +x, 90 degrees away, so a 0.1 s turn cannot
    // reach its goal and the angle covered shows the turning rate.
    game::CharacterControl& Walker() {
        game::CharacterControl& walker =
            MakeCharacter<game::CharacterControl, test::UndecidedAI>("Walker", 1, true);
        Frame();
        walker.MoveVector = {1.0f, 0.0f, 0.0f};  // steering asks to go right
        // One second back is more than the half second a character waits after losing its target,
        // so it may turn in the next frame.
        walker.Timings.noTargetTime = engine::Time::time() - 1.0f;
        return walker;
    }
};

TEST_F(RotationTest, AnOpponentTurnsTowardItsMoveAt225DegreesPerSecond) {
    game::CharacterControl& walker = Walker();
    // 225 degrees per second over 0.1 s gives the expected 22.5 degrees.
    Frame(0.1f);  // the roster's tick turns it
    EXPECT_NEAR(Yaw(walker), 22.5f, 0.05f);
}

TEST_F(RotationTest, AWeaponStrikeTurnsItAt275DegreesPerSecond) {
    game::CharacterControl& walker = Walker();
    // The stamp lies far enough ahead to cover the whole frame, so the strike rate applies
    // throughout: 275 x 0.1 = 27.5 degrees.
    walker.Timings.weaponMeleeTime = engine::Time::time() + 10.0f;
    Frame(0.1f);
    EXPECT_NEAR(Yaw(walker), 27.5f, 0.05f);
}

TEST_F(RotationTest, ItTurnsOnlyHalfASecondAfterLosingItsTargetAndNeverWhenDeadOrDown) {
    game::CharacterControl& walker = Walker();
    // Overrides the helper's stamp: after the 0.1 s frame only a fifth of the half-second wait has
    // passed, so the yaw must still be 0.
    walker.Timings.noTargetTime = engine::Time::time();
    Frame(0.1f);
    EXPECT_NEAR(Yaw(walker), 0.0f, 1e-3f);
    // The wait is now over, which leaves the knockdown stamp as the one thing that can hold the
    // turn back.
    walker.Timings.noTargetTime = engine::Time::time() - 1.0f;
    walker.Timings.koTime = engine::Time::time() + 1.0f;
    Frame(0.1f);
    EXPECT_NEAR(Yaw(walker), 0.0f, 1e-3f);
}

TEST_F(RotationTest, ANearlyReachedFacingIsTakenExactly) {
    game::CharacterControl& walker = Walker();
    // This direction is about 0.006 degrees off straight ahead. The check is for equality, so the
    // turn has to end on the target rotation itself and not merely close to it.
    walker.MoveVector = {0.0001f, 0.0f, 1.0f};
    walker.UpdateRotation();
    EXPECT_EQ(walker.transform().rotation(), engine::Quaternion::LookRotation({0.0001f, 0.0f, 1.0f}));
}

// Navigation and the animator's movement.
engine::NavMeshBuildSource Floor(float minX, float minZ, float maxX, float maxZ) {
    // The box is half a metre thick and centred at y = -0.25, which puts its top, the walking
    // surface, at y = 0. For -5 to 5 both ways the centre is (0, -0.25, 0) and the size (10, 0.5,
    // 10).
    engine::NavMeshBuildSource box;
    box.transform = engine::Matrix4x4::Translate({(minX + maxX) * 0.5f, -0.25f, (minZ + maxZ) * 0.5f});
    box.size = {maxX - minX, 0.5f, maxZ - minZ};
    return box;
}

class MovementTest : public test::CharacterFixture {
protected:
    void SetUp() override {
        const std::vector<engine::NavMeshBuildSource> floor{Floor(-5.0f, -5.0f, 5.0f, 5.0f)};
        engine::NavMesh::AddNavMeshData(
            engine::NavMeshBuilder::BuildNavMeshData(engine::NavMeshBuildSettings{}, floor, "floor"));
    }
    // A walker with the humanoid controller, walking forward by root motion.
    game::CharacterControl& Walker(engine::Vector3 at, engine::Vector3 facing) {
        engine::GameObject& object = world.Spawn("Walker");
        // The object stays inactive while it is put together, so the controller, the agent, the
        // team and the AI child are all in place before the character first becomes active.
        object.SetActive(false);
        object.transform().SetPosition(at);
        object.transform().SetForward(facing);
        engine::Animator* animator = object.AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(
            engine::Resources::Load<engine::AnimatorController>("Controllers/Humanoid"));
        object.AddComponent<engine::NavMeshAgent>();
        game::CharacterControl* walker = object.AddComponent<game::CharacterControl>();
        walker->Flags.IsAI = true;
        walker->StaticFields.Team = 1;
        engine::GameObject& ai = world.Spawn("WalkerAI");
        ai.transform().SetParent(&object.transform(), false);
        ai.AddComponent<test::UndecidedAI>();
        object.SetActive(true);
        Frame();
        // Set after the first frame; from here on the animation, not a change of position by the
        // test, carries the walker forward.
        animator->SetFloat("Forward", 1.0f);
        return *walker;
    }
};

TEST_F(MovementTest, RootMotionMovesTheBodyOnTheMesh) {
    game::CharacterControl& walker = Walker({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    EXPECT_GT(walker.transform().position().z, 1.0f);
    EXPECT_LT(std::fabs(walker.transform().position().y), 0.05f);
}

TEST_F(MovementTest, RootMotionThatWouldLeaveTheMeshIsDropped) {
    // The start is half a metre from the floor's edge at z = 5, and 120 frames of walking are more
    // than enough to reach it.
    game::CharacterControl& walker = Walker({0.0f, 0.0f, 4.5f}, {0.0f, 0.0f, 1.0f});
    for (int frame = 0; frame < 120; ++frame)
        Frame();
    const engine::Vector3 at = walker.transform().position();
    engine::NavMeshHit hit;
    EXPECT_TRUE(engine::NavMesh::SamplePosition(at, hit, 0.15f, 1));
    EXPECT_LT(at.z, 5.0f);
    // A forward delta shows that the mesh stopped the body, not an animation that had ended.
    EXPECT_GT(walker.Fields.animatorDelta.z, 0.0f);  // the animation still asked to go on
}

TEST_F(MovementTest, ADestinationBehindTurnsTheCharacterAndItWalksThere) {
    game::CharacterControl& walker = Walker({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    walker.SyncNavmeshAgent();
    for (int frame = 0; frame < 300; ++frame) {
        // The destination is given anew before every frame, as a deciding AI would do it.
        walker.AiControl->SetDestination({0.0f, 0.0f, -3.0f});
        Frame();
    }
    EXPECT_LT(walker.transform().position().z, -2.0f);
    // Checked besides the position, because a character sliding backwards would also get past z =
    // -2.
    EXPECT_LT(walker.transform().forward().z, 0.0f);
}

// The player's walk stops short of a wall in the way, but never of a shot or weapon in flight before it
// (its own shots leave right in front of it).
TEST_F(MovementTest, APlayersWalkEndsAtAWallButNotAtAShot) {
    game::CharacterControl& player = MakeCharacter("Player", 0, false);
    player.gameObject().AddComponent<engine::NavMeshAgent>();
    Frame();
    player.SyncNavmeshAgent();
    engine::GameObject& blocker = world.Spawn("Blocker");
    // The box spans z from 0.75 to 0.85 and y from 0.3 to 1.3, so it lies across the straight way
    // to the point 1.6 m ahead.
    blocker.transform().SetPosition({0.0f, 0.8f, 0.8f});
    blocker.AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 0.1f});
    const engine::Vector3 ahead{0.0f, 0.0f, 1.6f};
    // Both rounds use the same box in the same place, so the layer alone decides: the walk's end
    // stays short of z = 1 on the default layer and lies at or beyond it on the weapon layer.
    for (const auto [layer, stops] : {std::pair{static_cast<int>(game::Layers::Weapon), false},
                                      std::pair{static_cast<int>(game::Layers::Default), true}}) {
        blocker.SetLayer(layer);
        Frame();
        player.AiControl->SetDestination(ahead);
        EXPECT_EQ(player.Fields.poiDump.z < 1.0f, stops) << "layer " << layer;
    }
}

TEST_F(MovementTest, PathsNeedBothEndsNearTheMeshAndMoreThanOneCorner) {
    game::CharacterControl& walker = Walker({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    // (3, 0, 3) lies on the floor. The second target lies 25 m past the edge at x = 5, too far for
    // an end point on the mesh, so no path is made.
    EXPECT_TRUE(walker.UpdatePath({3.0f, 0.0f, 3.0f}));
    EXPECT_EQ(walker.navMeshCorners[0].x, walker.navMeshPath.corners().front().x);
    EXPECT_FALSE(walker.UpdatePath({30.0f, 0.0f, 3.0f}));
}

// Player input.
class PlayerInputTest : public MovementTest {
protected:
    // The base setup comes first because the player's agent needs the mesh. The raw pointer is
    // taken before the source is moved into the input system, which owns it from then on. A width
    // of 1000 pixels puts the middle column at x = 500.
    void SetUp() override {
        MovementTest::SetUp();
        auto source = std::make_unique<engine::ScriptedInputSource>();
        input = source.get();
        engine::Input::Install();
        engine::Input::SetSource(std::move(source));
        engine::Screen::SetResolution(1000, 600, false);
        player = &MakeCharacter("Player", 0, false);
        player->gameObject().AddComponent<engine::NavMeshAgent>();
        Frame();
    }
    // The input system is global, so it is reset to keep this test's touches and keys from the
    // next one. The borrowed `input` pointer must not be used afterwards.
    void TearDown() override { engine::Input::Reset(); }
    engine::ScriptedInputSource* input = nullptr;
    game::CharacterControl* player = nullptr;
};

TEST_F(PlayerInputTest, LiftingOneFingerReleasesOnlyThatFinger) {
    // The column where a touch begins decides its role: 100 is left of the middle and moves, 800
    // is right of it and looks.
    input->BeginTouch(1, {100.0f, 100.0f});
    input->BeginTouch(2, {800.0f, 100.0f});
    Frame();
    ASSERT_EQ(player->ControllerInput.MoveFinger, 1);
    ASSERT_EQ(player->ControllerInput.LookFinger, 2);
    input->EndTouch(2);
    Frame();
    EXPECT_EQ(player->ControllerInput.MoveFinger, 1);
    EXPECT_EQ(player->ControllerInput.LookFinger, -1);
    // The look role is vacant again, so a new finger can take it while the first one still moves;
    // lifting finger 1 must then leave finger 3 alone.
    input->BeginTouch(3, {700.0f, 300.0f});
    Frame();
    input->EndTouch(1);
    Frame();
    EXPECT_EQ(player->ControllerInput.MoveFinger, -1);
    EXPECT_EQ(player->ControllerInput.LookFinger, 3);
}

TEST_F(PlayerInputTest, ATouchAtTheMiddleColumnIsTheLookFinger) {
    // Exactly half of 1000: the boundary column counts as part of the right half.
    input->BeginTouch(7, {500.0f, 100.0f});
    Frame();
    EXPECT_EQ(player->ControllerInput.LookFinger, 7);
    EXPECT_EQ(player->ControllerInput.MoveFinger, -1);
}

TEST_F(PlayerInputTest, ADragOfAnyLengthAsksForAPointOneAndAHalfMetresAhead) {
    for (float length : {2.0f, 40.0f}) {
        input->BeginTouch(1, {200.0f, 200.0f});
        // The touch has to be seen at its starting point before it moves, or there would be no
        // drag to measure.
        Frame();
        input->MoveTouch(1, {200.0f, 200.0f + length});  // up the screen: forward
        Frame();
        const engine::Vector3 asked = player->Fields.lastTarget - player->transform().position();
        EXPECT_NEAR(asked.Magnitude(), 1.6f, 1e-3f) << length;
        EXPECT_GT(asked.z, 1.5f) << length;
        // Lifting the finger lets the second length begin as a fresh drag with the same finger
        // number.
        input->EndTouch(1);
        Frame();
    }
}

TEST_F(PlayerInputTest, TheMovementKeysActAsTheMoveFinger) {
    input->PressKey(engine::KeyCode::D);
    Frame();
    Frame();
    // The keys take the move role under finger number 3, as the left stick does, and -1 means that
    // no finger holds the role.
    EXPECT_EQ(player->ControllerInput.MoveFinger, 3);
    const engine::Vector3 asked = player->Fields.lastTarget - player->transform().position();
    EXPECT_NEAR(asked.x, 1.6f, 1e-3f);
    input->ReleaseKey(engine::KeyCode::D);
    Frame();
    Frame();
    EXPECT_EQ(player->ControllerInput.MoveFinger, -1);
}

TEST_F(PlayerInputTest, NoInputIsTakenOutsidePlayAndEveryFingerIsDropped) {
    input->BeginTouch(1, {100.0f, 100.0f});
    Frame();
    level->SetGameStatus(game::GameStatus::Menu);
    // Called directly with the finger still down, so the release comes from the game status and
    // not from the touch ending.
    player->UpdateInput();
    EXPECT_EQ(player->ControllerInput.MoveFinger, -1);
    EXPECT_EQ(player->ControllerInput.LookFinger, -1);
}

TEST_F(PlayerInputTest, TheLeftStickActsAsTheMoveFinger) {
    input->SetGamepadAxis(1, engine::GamepadAxis::LeftY, 1.0f);
    Frame();
    Frame();
    EXPECT_EQ(player->ControllerInput.MoveFinger, 3);
    const engine::Vector3 asked = player->Fields.lastTarget - player->transform().position();
    EXPECT_NEAR(asked.z, 1.6f, 1e-3f);
}

// The right stick looks as a drag of 600 pixels a second would (10 a frame at 60 frames a second).
struct StickLookCase {
    engine::GamepadAxis axis;
    float value;
    bool looks;
    // Read only when `looks` is true. Its x comes from the vertical axis and its y from the
    // horizontal one with the sign turned, so a stick pushed fully right gives y = -10.
    engine::Vector3 lookDelta;
};

class PlayerStickLook : public PlayerInputTest, public testing::WithParamInterface<StickLookCase> {};

TEST_P(PlayerStickLook, TheRightStickLooksLikeADragBeyondItsDeadZone) {
    const StickLookCase& c = GetParam();
    // The stamp is compared with its earlier value, so a case that must not look is recognised by
    // the stamp staying as it was.
    const float stampBefore = player->Timings.lookRotation;
    input->SetGamepadAxis(1, c.axis, c.value);
    const float now = Frame();
    EXPECT_EQ(player->Timings.lookRotation != stampBefore, c.looks);
    if (!c.looks) return;
    EXPECT_EQ(player->Timings.lookRotation, now);
    EXPECT_NEAR(player->Fields.lookDelta.x, c.lookDelta.x, 1e-3f);
    EXPECT_NEAR(player->Fields.lookDelta.y, c.lookDelta.y, 1e-3f);
}

// The last two rows must leave the look alone: 0.1 is within the dead zone, and the left stick
// belongs to the walk.
INSTANTIATE_TEST_SUITE_P(Table, PlayerStickLook,
                         testing::Values(StickLookCase{engine::GamepadAxis::RightX, 1.0f, true, {0, -10, 0}},
                                         StickLookCase{engine::GamepadAxis::RightX, -1.0f, true, {0, 10, 0}},
                                         StickLookCase{engine::GamepadAxis::RightY, 1.0f, true, {10, 0, 0}},
                                         StickLookCase{engine::GamepadAxis::RightX, 0.1f, false, {}},
                                         StickLookCase{engine::GamepadAxis::LeftX, 1.0f, false, {}}));

}  // namespace
