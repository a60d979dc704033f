/*
 * Moves or turns the player between simulated frames and checks where the follow camera ends up,
 * which way it looks and which shader keywords it leaves on. CameraFixture supplies the level, the
 * player, the rig and its configuration, and CameraFrame() runs one frame. The expected positions
 * rest on that configuration, which puts the camera 2 units above and 3 units behind the player.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Shader.h"
#include "game/characters/WeaponControl.h"
#include "tests/game/world/camera/CameraFixture.h"

namespace test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Degrees the direction points above (positive) or below the horizon.
float Elevation(const Vector3& direction) {
    // Once normalized, y is the sine of the angle: (0, -0.5, 0.866) gives -30.
    return std::asin(direction.Normalized().y) * engine::Mathf::Rad2Deg;
}

using ThirdPersonCameraFollowTest = CameraFixture;

TEST_F(ThirdPersonCameraFollowTest, InTheFirstSecondSnapsBehindTheCharacterHeadingWithoutAutoFollow) {
    // Starting the level now puts the next frame inside the first second, when the camera snaps
    // instead of smoothing.
    level->State().StartTime = engine::Time::time();
    player->transform().SetPositionAndRotation({3.0f, 0.0f, 4.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));

    CameraFrame();

    const Vector3 position = cam().position();
    // Yaw 90 faces +X, so 3 behind and 2 above (3, 0, 4) is (0, 2, 4).
    EXPECT_NEAR(position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(position.y, 2.0f, 1e-3f);
    EXPECT_NEAR(position.z, 4.0f, 1e-3f);
    EXPECT_GT(Vector3::Dot(cam().forward(), Vector3::Right()), 0.999f);
}

class AutoFollowTest : public CameraFixture, public testing::WithParamInterface<bool> {};

TEST_P(AutoFollowTest, AfterTheStartTheCameraTurnsWithTheCharacterOnlyWithAutoFollow) {
    const bool autoFollow = GetParam();
    player->CharacterProfile->CameraAutoFollow = autoFollow;
    for (int i = 0; i < 30; ++i)
        CameraFrame();
    // Turned only after the camera has settled behind the old heading, so the later direction
    // shows whether it followed the turn.
    player->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));

    for (int i = 0; i < 300; ++i)
        CameraFrame();

    // Without auto follow the camera must still look along +Z, the heading from before the turn.
    const Vector3 expected = autoFollow ? Vector3::Right() : Vector3::Forward();
    EXPECT_GT(Vector3::Dot(cam().forward(), expected), 0.99f) << testing::PrintToString(cam().forward());
}

INSTANTIATE_TEST_SUITE_P(Camera, AutoFollowTest, testing::Bool());

TEST_F(ThirdPersonCameraFollowTest, AfterTheStartTheCameraSmoothsTowardItsGoal) {
    for (int i = 0; i < 60; ++i)
        CameraFrame();
    player->transform().SetPosition({10.0f, 0.0f, 0.0f});

    CameraFrame();
    const Vector3 goal{10.0f, 2.0f, -3.0f};
    // The jump leaves the camera 10 units from its goal, so more than 5 remaining after one frame
    // rules out a snap.
    EXPECT_GT(Vector3::Distance(cam().position(), goal), 5.0f) << "one frame must not snap";
    for (int i = 0; i < 60; ++i)
        CameraFrame();
    EXPECT_LT(Vector3::Distance(cam().position(), goal), 0.01f);
}

TEST_F(ThirdPersonCameraFollowTest, InSlowMotionTheCameraSmoothsOnRealTime) {
    for (int i = 0; i < 60; ++i)
        CameraFrame();
    // Slowed only after settling, so the slow part is the catch-up alone. Smoothing on game time
    // would get just 0.125 s to cover the 10 units.
    engine::Time::SetTimeScale(0.25f);
    player->transform().SetPosition({10.0f, 0.0f, 0.0f});

    for (int i = 0; i < 30; ++i)  // half a second of real time, an eighth of game time
        CameraFrame();

    EXPECT_LT(Vector3::Distance(cam().position(), {10.0f, 2.0f, -3.0f}), 0.05f);
}

class LimitXZTest : public CameraFixture, public testing::WithParamInterface<bool> {};

TEST_P(LimitXZTest, ALeaningCharacterTiltsTheHeadingAtMostFiveDegrees) {
    rig->LimitXZ = GetParam();
    level->State().StartTime = engine::Time::time();
    player->transform().SetRotation(Quaternion::Euler(30.0f, 0.0f, 20.0f));

    CameraFrame();

    // The pitch of 30 points the heading 30 degrees down, and the roll of 20 turns about that
    // heading without changing it. The limit cuts -30 to -5.
    EXPECT_NEAR(Elevation(rig->forwardDump), GetParam() ? -5.0f : -30.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Camera, LimitXZTest, testing::Bool());

TEST_F(ThirdPersonCameraFollowTest, WhileLookingTheForwardAndTheCameraSnap) {
    player->Flags.CanLookRotate = true;
    follow->ManualRotationAxis = Vector3::Up();
    for (int i = 0; i < 60; ++i)
        CameraFrame();
    player->ControllerInput.LookFinger = 0;
    // The body still faces +Z, so a heading of +X can come only from the look rotation. Three
    // units behind the origin is then (-3, 2, 0).
    player->Fields.lookRotation = {0.0f, 90.0f, 0.0f};

    CameraFrame();

    EXPECT_GT(Vector3::Dot(rig->forwardDump, Vector3::Right()), 0.999f);
    EXPECT_NEAR(Vector3::Distance(cam().position(), {-3.0f, 2.0f, 0.0f}), 0.0f, 1e-3f);
}

// A scoped weapon in the player's hands, on an inactive object so that nothing but the camera reads it.
class ScopeTest : public CameraFixture, public testing::WithParamInterface<float> {
protected:
    ScopeTest() {
        engine::GameObject& gun = world.Spawn("Rifle");
        gun.SetActive(false);
        weapon = gun.AddComponent<game::WeaponControl>();
        weapon->HasScope = true;
        weapon->IsScopeActive = true;
        weapon->ScopeFOV = GetParam();
        player->Weapon = weapon;
        player->HeadOffset = {0.0f, 1.7f, 0.0f};
        camera->fieldOfView = 45.0f;
    }

    game::WeaponControl* weapon = nullptr;
};

TEST_P(ScopeTest, TheScopeViewSitsAtTheHeadAndNarrowsFiveDegreesAFrame) {
    const float scopeFov = GetParam();
    CameraFrame();
    // One frame takes 45 to 40. A scope FOV of 0 leaves the view as it was.
    EXPECT_FLOAT_EQ(camera->fieldOfView, scopeFov > 0.0f ? 40.0f : 45.0f);
    // Narrowing from 45 to 20 needs five frames in all; the rest let the position settle at the
    // head.
    for (int i = 0; i < 60; ++i)
        CameraFrame();

    EXPECT_FLOAT_EQ(camera->fieldOfView, scopeFov > 0.0f ? scopeFov : 45.0f);
    EXPECT_LT(Vector3::Distance(cam().position(), player->HeadPosition()), 0.01f);
    const Vector3 toAim = (player->AimTarget() - cam().position()).Normalized();
    EXPECT_GT(Vector3::Dot(cam().forward(), toAim), 0.999f);
    EXPECT_FALSE(game::ThirdPersonCamera::Dithering);
}

INSTANTIATE_TEST_SUITE_P(Camera, ScopeTest, testing::Values(20.0f, 0.0f));

TEST_F(ThirdPersonCameraFollowTest, AConfigurationChangeSwitchesTheOldKeywordsBackFirst) {
    follow->Keywords = {{"CAM_CLOSE", true}, {"CAM_FAR", false}};
    CameraFrame();
    ASSERT_TRUE(engine::Shader::IsKeywordEnabled("CAM_CLOSE"));
    auto next = MakeConfig("Next");
    // CAM_CLOSE is in both configurations on purpose. Switching the old ones back turns CAM_CLOSE
    // off and CAM_FAR on, then the new ones turn CAM_CLOSE and CAM_TOP on. In the reverse order
    // CAM_CLOSE would end up off.
    next->Keywords = {{"CAM_CLOSE", true}, {"CAM_TOP", true}};
    rig->ConfigOverride = next;

    CameraFrame();

    EXPECT_TRUE(engine::Shader::IsKeywordEnabled("CAM_CLOSE")) << "applied again after being switched back";
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled("CAM_FAR")) << "the old configuration had it off";
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled("CAM_TOP"));
}

}  // namespace
}  // namespace test
