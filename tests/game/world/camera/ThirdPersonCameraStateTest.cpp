/*
 * Checks the state around the follow camera: which configuration is in force, resets, on-screen
 * tests, the vignette, and the views after a death or a won round. Tests set fields on the rig,
 * player and level directly, then advance with CameraFrame(), world.Step() or Advance() plus
 * UpdateCamera(). The choice matters, because a world step alone does not drive the camera unless
 * DriveInLateUpdate is set. SpectateTest and WinnerOrbitTest prepare their situation in the
 * constructor, so each of their tests starts from a known camera pose.
 */
#include <memory>
#include <string>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/characters/WeaponControl.h"
#include "game/core/LevelPostProcessing.h"
#include "tests/game/world/camera/CameraFixture.h"

namespace test {
namespace {

using engine::Quaternion;
using engine::Vector3;

using ThirdPersonCameraStateTest = CameraFixture;

class CameraConfigChoiceTest : public CameraFixture, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    CameraConfigChoiceTest() {
        // Three entries make 0 to 2 the valid settings, so -1 has to land on 0 and 7 on 2.
        rig->CameraConfigCollection = {MakeConfig("Near"), MakeConfig("Middle"), MakeConfig("Far")};
    }
};

TEST_P(CameraConfigChoiceTest, ASettingPicksItsEntryClampedIntoTheCollection) {
    const auto [setting, entry] = GetParam();

    EXPECT_TRUE(rig->ChangeConfig(setting));

    EXPECT_EQ(rig->Config, rig->CameraConfigCollection[static_cast<std::size_t>(entry)]);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraConfigChoiceTest,
                         testing::Values(std::pair{1, 1}, std::pair{-1, 0}, std::pair{7, 2}));

TEST_F(ThirdPersonCameraStateTest, StartSelectsTheFirstEntryWhenNoneIsAuthored) {
    // The selection was already made by the time the test body runs; nothing here calls
    // ChangeConfig.
    EXPECT_EQ(rig->Config, follow);
}

TEST_F(ThirdPersonCameraStateTest, AnEmptyCollectionIsRefusedAndKeepsTheSelection) {
    // Emptied after a selection exists, so the test can tell a refused change from one that clears
    // Config.
    rig->CameraConfigCollection.clear();

    EXPECT_FALSE(rig->ChangeConfig(0));

    EXPECT_EQ(rig->Config, follow);
    EXPECT_THAT(world.log().Errors(),
                testing::Contains(testing::HasSubstr("CameraConfigCollection is empty")));
}

TEST_F(ThirdPersonCameraStateTest, ACameraWithoutConfigurationsReportsItAtStart) {
    engine::GameObject& other = world.Spawn("SecondCamera");
    other.AddComponent<game::ThirdPersonCamera>();

    // The report comes at start, which needs a world step after the component is added. The
    // object's name in the message tells this camera from the fixture's own.
    world.Step();

    EXPECT_THAT(world.log().Errors(),
                testing::Contains(testing::HasSubstr("'SecondCamera': CameraConfigCollection is empty")));
}

// Which configuration the camera follows with.
struct CurrentCase {
    // Also becomes the suffix of the test name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    bool override;
    bool manualAimWeapon;
    bool playing;
    // DisplayName of the configuration that should be in force.
    const char* expected;
};

class CurrentConfigTest : public CameraFixture, public testing::WithParamInterface<CurrentCase> {};

TEST_P(CurrentConfigTest, TheOverrideOrTheManualAimConfigurationReplacesTheSelection) {
    const CurrentCase& c = GetParam();
    // Set in every case, so the Selected case also shows that an aim configuration alone changes
    // nothing.
    follow->ManualAimConfig = MakeConfig("Aim");
    if (c.override) rig->SetCurrentConfig(MakeConfig("Override"));
    if (c.manualAimWeapon) {
        engine::GameObject& gun = world.Spawn("Bow");
        gun.SetActive(false);
        game::WeaponControl* weapon = gun.AddComponent<game::WeaponControl>();
        weapon->IsManualAim = true;
        player->Weapon = weapon;
    }
    // The aim configuration needs both a manual aim weapon and a game in play. ManualAimOutOfPlay
    // leaves this out and falls back to Follow.
    if (c.playing) level->SetGameStatus(game::GameStatus::Playing);

    ASSERT_NE(rig->CurrentConfig(), nullptr);
    EXPECT_EQ(rig->CurrentConfig()->DisplayName, c.expected);
    // The aim configuration does not count as an override, although it too replaces the selection.
    EXPECT_EQ(rig->IsConfigOverride(), c.override);
}

INSTANTIATE_TEST_SUITE_P(Camera, CurrentConfigTest,
                         testing::Values(CurrentCase{"Selected", false, false, true, "Follow"},
                                         CurrentCase{"Override", true, false, true, "Override"},
                                         CurrentCase{"ManualAim", false, true, true, "Aim"},
                                         CurrentCase{"ManualAimOutOfPlay", false, true, false, "Follow"}),
                         [](const testing::TestParamInfo<CurrentCase>& info) { return info.param.name; });

TEST_F(ThirdPersonCameraStateTest, ResetCameraSnapsTheNextStepAndStopsTheShake) {
    for (int i = 0; i < 60; ++i)
        CameraFrame();
    // Moved 20 units after settling, so reaching the goal in one frame can only be a snap.
    player->transform().SetPosition({20.0f, 0.0f, 0.0f});
    level->SetGameStatus(game::GameStatus::Playing);  // the shake runs only in play
    shake->ShakeCamera(5.0f, 0.4f);
    world.Step(0.05f);
    // Without a running shake, the check that the reset stopped it would pass for nothing.
    ASSERT_TRUE(shake->isRunning());

    rig->ResetCamera();
    CameraFrame();

    EXPECT_FALSE(shake->isRunning());
    EXPECT_LT(Vector3::Distance(cam().position(), {20.0f, 2.0f, -3.0f}), 1e-3f);
    // The reset request must be used up by now, or the camera would go on snapping.
    CameraFrame();
    EXPECT_FALSE(rig->IsCameraReset);
}

TEST_F(ThirdPersonCameraStateTest, ASelfDrivenCameraStepsLateInEveryFrame) {
    level->State().StartTime = engine::Time::time();
    player->transform().SetPosition({0.0f, 0.0f, 5.0f});
    world.Step();
    // The goal is 3 behind and 2 above (0, 0, 5). The start time allows a snap, so the camera
    // would be exactly there if this step had driven it.
    EXPECT_NE(cam().position(), (Vector3{0.0f, 2.0f, 2.0f})) << "driven by the level alone";

    rig->DriveInLateUpdate = true;
    world.Step();

    EXPECT_LT(Vector3::Distance(cam().position(), {0.0f, 2.0f, 2.0f}), 1e-3f);
}

TEST_F(ThirdPersonCameraStateTest, StickInputTurnsByTheCameraYawOnly) {
    // With yaw 90, forward is +X and right is -Z. The pitch and roll are there to show that they
    // do not tilt the result.
    cam().SetRotation(Quaternion::Euler(30.0f, 90.0f, 10.0f));

    // Full forward input with a factor of 2 gives (2, 0, 0).
    const Vector3 ahead = rig->TransformDirection(1.0f, 0.0f, 2.0f);
    const Vector3 right = rig->TransformDirection(0.0f, 1.0f, 1.0f);

    EXPECT_LT(Vector3::Distance(ahead, {2.0f, 0.0f, 0.0f}), 1e-5f);
    EXPECT_LT(Vector3::Distance(right, {0.0f, 0.0f, -1.0f}), 1e-5f);
    EXPECT_LT(Vector3::Distance(rig->PlanarForward(), Vector3::Right()), 1e-5f);
}

TEST_F(ThirdPersonCameraStateTest, OnScreenTestsUseTheViewAndTheFrustumOfTheLastStep) {
    cam().SetPositionAndRotation({0.0f, 0.0f, -10.0f}, Quaternion::Identity());
    rig->CamTarget = nullptr;  // the step binds the player again but leaves the camera where it is
    // The camera was moved by hand, so a step has to run before the tests below see the new view.
    rig->UpdateCamera();

    EXPECT_TRUE(rig->IsOnScreen(Vector3{0.0f, 0.0f, 0.0f}));
    // The point lies on the view axis, so its projection alone would fall in the middle of the
    // screen; only its depth rules it out.
    EXPECT_FALSE(rig->IsOnScreen(Vector3{0.0f, 0.0f, -20.0f})) << "behind the camera";
    // It is 10 ahead and 40 to the side, about 76 degrees off the view axis.
    EXPECT_FALSE(rig->IsOnScreen(Vector3{40.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(rig->IsOnScreen(engine::Bounds({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f})));
    EXPECT_FALSE(rig->IsOnScreen(engine::Bounds({0.0f, 0.0f, -20.0f}, {1.0f, 1.0f, 1.0f})));
}

TEST_F(ThirdPersonCameraStateTest, TheVignetteEasesAtMostPointSixPerSecond) {
    game::LevelPostProcessing& post = world.Spawn<game::LevelPostProcessing>("PostProcessing");
    // The step sets the frame time that the easing uses: 0.6 per second over 0.25 s allows a
    // change of 0.15.
    world.Step(0.25f);

    rig->SetVingettetAmmount(1.0f);
    EXPECT_NEAR(post.VignetteAmount, 0.15f, 1e-5f);
    // Going from 0.15 to 0.05 is a change of 0.10, within the allowance, so the target is reached
    // exactly.
    rig->SetVingettetAmmount(0.05f);
    EXPECT_NEAR(post.VignetteAmount, 0.05f, 1e-5f);
}

// The player lies dead at (0, 0, 10), killed by a shot from the origin.
class SpectateTest : public CameraFixture {
protected:
    SpectateTest() {
        killer = &MakeCharacter("Killer", 1, true, {0.0f, 0.0f, -50.0f});
        player->Flags.IsDead = true;
        player->Fields.deathPosition = {0.0f, 0.0f, 10.0f};
        player->Fields.cameraDeathPosition = {0.0f, 0.0f, 0.0f};
        player->Fields.Slayer = killer;
        cam().SetPositionAndRotation({5.0f, 5.0f, 5.0f}, Quaternion::Identity());
        camera->fieldOfView = 45.0f;
    }

    game::CharacterControl* killer = nullptr;
};

TEST_F(SpectateTest, TheCameraCirclesInBehindTheDeathPointLookingDown) {
    // It has to stop short of two seconds, when the camera goes back to the player.
    for (int i = 0; i < 114; ++i)  // just under two seconds
        CameraFrame();

    // From the death point at z = 10 the camera sits 8 units back toward the shot's origin and 2
    // up.
    EXPECT_LT(Vector3::Distance(cam().position(), {0.0f, 2.0f, 2.0f}), 0.05f);
    EXPECT_NEAR(cam().eulerAngles().x, 26.0f, 0.5f);
    EXPECT_NEAR(camera->fieldOfView, rig->RoundOverFOV, 0.2f);
}

TEST_F(SpectateTest, NothingMovesWithoutASlayerOrWhileTheShakeRuns) {
    player->Fields.Slayer = nullptr;
    CameraFrame();
    // Compared exactly, since even a small smoothing step would count as movement.
    EXPECT_EQ(cam().position(), (Vector3{5.0f, 5.0f, 5.0f}));

    player->Fields.Slayer = killer;
    shake->ShakeCamera(1.0f, 0.5f);
    // The shake is advanced by hand so that it is running before the camera's frame.
    shake->FixedUpdateManaged();
    CameraFrame();
    EXPECT_EQ(cam().position(), (Vector3{5.0f, 5.0f, 5.0f}));
}

TEST_F(SpectateTest, AfterTwoSecondsTheCameraReturnsToThePlayer) {
    CameraFrame();
    const float started = rig->SpectateTime;
    // Zero means that no spectating is under way, so the start time has to differ from it.
    ASSERT_GT(started, 0.0f);
    Advance(1.0f);
    rig->UpdateCamera();
    EXPECT_FLOAT_EQ(rig->SpectateTime, started);

    // Makes 2.1 seconds since the start, just past the limit.
    Advance(1.1f);
    rig->UpdateCamera();

    EXPECT_EQ(rig->CamTarget.Get(), player);
    EXPECT_FLOAT_EQ(rig->SpectateTime, 0.0f);
}

// The round is over and won by the player's side, standing at the origin.
class WinnerOrbitTest : public CameraFixture {
protected:
    WinnerOrbitTest() {
        outcome = &world.Spawn<CameraLevelStub>("Outcome");
        outcome->winner = player;
        outcome->liveTeams = {0};
        rig->RoundOverEffect = true;
        level->State().IsRoundOver = true;
        // The orbit's delay counts from here, so the tests advance from the moment of
        // construction.
        level->State().RoundOverTime = engine::Time::time();
        cam().SetPositionAndRotation({0.0f, 1.0f, -20.0f}, Quaternion::Identity());
    }

    CameraLevelStub* outcome = nullptr;
};

TEST_F(WinnerOrbitTest, TheOrbitWaitsTwoAndAHalfSecondsThenClosesInOnTheWinner) {
    Advance(2.4f);
    rig->UpdateCamera();
    // At 2.4 seconds the camera must not have moved at all.
    EXPECT_EQ(cam().position(), (Vector3{0.0f, 1.0f, -20.0f}));
    // Reaches 2.6 seconds, past the wait of 2.5.
    Advance(0.2f);

    for (int i = 0; i < 900; ++i)
        CameraFrame();

    const Vector3 position = cam().position();
    // Height is zeroed out so that this measures only the orbit's radius on the ground.
    EXPECT_NEAR(Vector3(position.x, 0.0f, position.z).Magnitude(), 5.0f, 0.5f);
    EXPECT_NEAR(position.y, 5.0f, 0.5f);
    // The winner stands at the origin, so the negated position points from the camera to the
    // winner.
    EXPECT_GT(Vector3::Dot(cam().forward(), (-position).Normalized()), 0.99f);
}

}  // namespace
}  // namespace test
